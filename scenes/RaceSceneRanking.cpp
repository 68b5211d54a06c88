/*
 * Puts a ranking panel and the button that opens it on a canvas of their own, and gives the
 * message line and that button to the NuvemManager. RankingPanelBuilder fills the panel; opening
 * and closing only switch the panel object on and off.
 */
#include "scenes/RaceSceneRanking.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/NuvemManager.h"
#include "online/RankingPanelInitializer.h"
#include "online/RankingUI.h"
#include "scenes/RankingPanelBuilder.h"
#include "scenes/SceneUi.h"

void RaceSceneRanking::Build(NuvemManager& manager, const std::string& baseBoardName) {
  engine::Canvas& canvas = engine::Canvas::Create("CanvasRanking", kSortingOrder);
  engine::Transform& root = canvas.transform();

  engine::SceneObject& panel = SceneUi::Panel("pnlRanking", root, {160, 60, 1600, 960}).sceneObject();
  // Switched off before any component is added, since components under a hidden panel wake only
  // when it is shown. That leaves time to set baseBoardName below.
  panel.setActive(false);
  SceneUi::Label("nomeLeaderboard", panel.transform(), {20, 10, 1000, 80}, "RANKING", 44,
                 engine::TextAnchor::MiddleLeft);
  SceneUi::MakeButton("btnFecharRanking", panel.transform(), {1480, 10, 100, 80}, "X",
                      SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
  RankingUI& ranking = RankingPanelBuilder::Fill(panel, manager);
  ranking.baseBoardName = baseBoardName;
  panel.Add<RankingPanelInitializer>();
  // The list inside the panel ends at y 870 (190 + 680), so this line at 885 stays clear of it.
  engine::Text& message =
      SceneUi::Label("messageText", panel.transform(), {20, 885, 1560, 60}, "", 28, engine::TextAnchor::MiddleLeft);
  message.color = SceneUi::kAccentColor;
  manager.messageText = message;

  engine::Button& open = SceneUi::MakeButton("btnRankingMapa", root, {1640, 960, 240, 90}, "RANKING",
                                             SceneUi::Bind(panel, &engine::SceneObject::setActive, true));
  open.sceneObject().setActive(false);
  manager.btnRankingMapa = open.sceneObject();
}
