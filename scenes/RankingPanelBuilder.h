#pragma once
// The inside of a ranking panel, shared by the menu's leaderboard panel and
// the race scene's: the overall and class tabs (RankingUI on the panel), the
// top/around toggle "btnTop10", the rows of the list under "rowsParent" with
// its "verticalScrollbar", and the notice "panelLoginAviso" shown instead
// while nobody is logged in. The list's fields go to the scene's manager.

class NuvemManager;
class RankingUI;

namespace engine {
class SceneObject;
}  // namespace engine

class RankingPanelBuilder {
 public:
  // The panel is at least 1400×880: tabs from y 100, the list from y 190.
  static RankingUI& Fill(engine::SceneObject& panel, NuvemManager& manager);
};
