#pragma once
// The leaderboard panel "pnlLeaderboard", opened from the track menu's ranking
// buttons: a shell with its close button for the leaderboards to fill.

struct MenuContext;

class LeaderboardPanel {
 public:
  static void Build(MenuContext& context);
};
