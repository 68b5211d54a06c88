#pragma once
// What the builders of the menu's panels share: where the panels go, the
// menu's navigation components they bind buttons to, and the panels already
// built (so the navigation can show one and hide the others).
//
// The menu scene makes the context, builds the navigation components, then
// calls each panel's builder in turn; a builder adds its panel to `panels`.

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class LoadingScreenBarSystem;
class MudarNomeMenuInicial;
class navegacaoMenu;
class NuvemManager;
class RankingUI;
class TrackCatalogue;

struct MenuContext {
  // Where every panel sits on the canvas: right of the section buttons, under the title bar.
  static constexpr engine::Rect kPanelArea{320, 120, 1580, 940};

  engine::Transform* canvasMenu = nullptr;  // the menu's interface layer
  engine::Transform* titleBar = nullptr;    // the bar across the top, 1920×100
  navegacaoMenu* navegacao = nullptr;
  MudarNomeMenuInicial* titulo = nullptr;
  LoadingScreenBarSystem* loader = nullptr;
  const TrackCatalogue* tracks = nullptr;

  // Every panel of the menu's sections; a section button shows its own and
  // hides the rest.
  std::vector<engine::Ref<engine::SceneObject>> panels;
  // The leaderboard panel, opened from the track menu's ranking buttons.
  engine::Ref<engine::SceneObject> leaderboardPanel;
  // Its tabs, told by a ranking button which track's boards to show.
  engine::Ref<RankingUI> ranking;
  // The menu's account and board manager, made by the first panel that needs it.
  engine::Ref<NuvemManager> nuvem;
};
