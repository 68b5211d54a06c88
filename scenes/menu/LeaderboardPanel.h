#pragma once
// The leaderboard panel "pnlLeaderboard", opened from the track menu's ranking
// buttons, which set the track whose boards it shows; its inside is the
// ranking panel's (RankingPanelBuilder).

struct MenuContext;

class LeaderboardPanel {
 public:
  static void Build(MenuContext& context);
};
