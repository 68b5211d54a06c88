#pragma once
// The leaderboard panel "pnlLeaderboard", opened from the track menu's ranking
// buttons: the overall and class tabs (RankingUI on the panel), the top/around
// toggle, the rows of the list under "rowsParent" with its scroll bar, and
// the notice "panelLoginAviso" shown instead while nobody is logged in.

struct MenuContext;

class LeaderboardPanel {
 public:
  static void Build(MenuContext& context);
};
