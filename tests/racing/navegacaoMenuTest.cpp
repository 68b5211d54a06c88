// The menu's navigation: panels, the menu layer, scenes by name, the title,
// the record panels and the reset of all progress.

#include <gtest/gtest.h>

#include <string>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "engine/ScopedService.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Camera.h"
#include "racing/navegacaoMenu.h"
#include "tests/LiveRef.h"
#include "tests/racing/RecordingRacingOnline.h"

namespace {

// Builds a navegacaoMenu by hand, with a bare object behind each reference the tests reach. No
// camera is created, so the test of the camera button adds its own.
class MenuNavigationTest : public RacingTest {
 protected:
  MenuNavigationTest() {
    engine::SceneObject& root = engine::SceneObject::Create("navegacaoMenu");
    nav = &root.Add<navegacaoMenu>();
    nav->painelMapa = &engine::SceneObject::Create("painelMapa");
    nav->painelConfig = &engine::SceneObject::Create("painelConfig");
    nav->painelPlacares = &engine::SceneObject::Create("painelPlacares");
    nav->painelConquistas = &engine::SceneObject::Create("painelConquistas");
    nav->canvasMenu = &engine::SceneObject::Create("canvasMenu");
    nav->nomeMenu = &engine::SceneObject::Create("nomeMenu").Add<engine::Text>();
    for (int i = 0; i < 3; ++i) nav->PnlBestLapsMaps.emplace_back(&engine::SceneObject::Create("PnlBestLaps"));
  }

  // Not owned here: the component lives on the scene object it was added to.
  navegacaoMenu* nav = nullptr;
};

// The argument says whether the panel is open now, not what is wanted: true closes it and false
// opens it.
TEST_F(MenuNavigationTest, PanelOperationsCloseWhenToldThePanelIsOpenAndOpenOtherwise) {
  // Pairs a button's handler with the panel field it drives, both as member pointers, so that one
  // loop body can run the same sequence on all four.
  struct Case {
    void (navegacaoMenu::*op)(bool);
    engine::Ref<engine::SceneObject> navegacaoMenu::*panel;
  };
  navegacaoMenu& menu = *nav;
  for (const Case c : {Case{&navegacaoMenu::abrirPainelMapa, &navegacaoMenu::painelMapa},
                       Case{&navegacaoMenu::abrirPainelConfig, &navegacaoMenu::painelConfig},
                       Case{&navegacaoMenu::abrirPainelPlacares, &navegacaoMenu::painelPlacares},
                       Case{&navegacaoMenu::abrirPainelConquistas, &navegacaoMenu::painelConquistas}}) {
    engine::SceneObject& panel = Live(menu.*c.panel);
    (menu.*c.op)(true);
    EXPECT_FALSE(panel.isActiveSelf()) << panel.name();
    (menu.*c.op)(true);  // closing a closed panel keeps it closed
    EXPECT_FALSE(panel.isActiveSelf()) << panel.name();
    (menu.*c.op)(false);
    EXPECT_TRUE(panel.isActiveSelf()) << panel.name();
  }
}

// onOff is true while the layer is hidden, and 0 flips the two together. The ignored values are
// tried while it is hidden, so a value wrongly taken for a toggle would show the layer again.
TEST_F(MenuNavigationTest, MenuLayerTogglesForZeroAndIgnoresUnknownArguments) {
  nav->desabilitarCanvasMenu(0);
  EXPECT_FALSE(Live(nav->canvasMenu).isActiveSelf());
  EXPECT_TRUE(nav->onOff);
  for (int other : {2, -1, 7}) {
    nav->desabilitarCanvasMenu(other);
    EXPECT_FALSE(Live(nav->canvasMenu).isActiveSelf()) << other;
    EXPECT_TRUE(nav->onOff) << other;
  }
  nav->desabilitarCanvasMenu(0);
  EXPECT_TRUE(Live(nav->canvasMenu).isActiveSelf());
  EXPECT_FALSE(nav->onOff);
}

TEST_F(MenuNavigationTest, TitleAndRecordPanels) {
  nav->mudarNomeMenu("PLACARES");
  EXPECT_EQ(Live(nav->nomeMenu).text, "PLACARES");
  nav->fecharPnlLeaderboardMaps();
  for (const auto& panel : nav->PnlBestLapsMaps) EXPECT_FALSE(Live(panel).isActiveSelf());
}

// irParaCena only asks for the switch, so a frame has to run before the current scene is looked
// at. The marker shows that the scene's build function ran too. Menu can have an empty build
// because it is not opened here.
TEST_F(MenuNavigationTest, GoingToASceneByNameSwitchesAtTheEndOfTheFrame) {
  engine.SetBuildList(
      {{.name = "Menu", .build = {}}, {.name = "Pista", .build = [] { engine::SceneObject::Create("PistaMarker"); }}});
  nav->irParaCena("Pista");
  engine.RunFrames(1);
  EXPECT_EQ(engine.currentScene().name, "Pista");
  EXPECT_NE(engine::SceneObject::FindNamed("PistaMarker"), nullptr);
}

// Argument 1 does two things: it steps the camera from Chase to FirstPerson to Orbit and flips the
// menu layer. The closing 0 flips the layer alone, so the camera stays in Orbit.
TEST_F(MenuNavigationTest, CameraButtonMovesTheCameraToItsNextModeAndHidesTheMenu) {
  DRV_Camera& camera = engine::SceneObject::Create("DRVCamera").Add<DRV_Camera>();
  ASSERT_EQ(camera.cameraMode(), CameraMode::Chase);
  nav->desabilitarCanvasMenu(1);
  EXPECT_EQ(camera.cameraMode(), CameraMode::FirstPerson);
  EXPECT_FALSE(Live(nav->canvasMenu).isActiveSelf());
  nav->desabilitarCanvasMenu(1);
  EXPECT_EQ(camera.cameraMode(), CameraMode::Orbit);
  EXPECT_TRUE(Live(nav->canvasMenu).isActiveSelf());
  nav->desabilitarCanvasMenu(0);
  EXPECT_EQ(camera.cameraMode(), CameraMode::Orbit);
}

TEST_F(MenuNavigationTest, CameraButtonWithoutACameraStillTogglesTheMenu) {
  nav->desabilitarCanvasMenu(1);
  EXPECT_FALSE(Live(nav->canvasMenu).isActiveSelf());
}

TEST_F(MenuNavigationTest, ResetErasesEveryKeyOfTheSaveAndTheStoredPassword) {
  auto online = std::make_shared<RecordingRacingOnline>();
  // The test keeps its own shared pointer to the recorder, so the count can still be read after
  // the reset.
  engine::ScopedService<RacingOnline> onlineInPlace(engine, online);
  // Money, a lap record, account data and a language setting are stored together, so a count of
  // zero proves that the whole store is emptied and not just a list of progress keys.
  prefs().SetInt("QtdDinheiro", 12345);
  prefs().SetInt("registro", 1);
  prefs().SetString("BestTimeMinutosbarueriA11", "1");
  prefs().SetFloat("BestTimeSegundosFloatbarueriA11", 12.5F);
  prefs().SetString("Email", "piloto@example.com");
  prefs().SetString("NuvemId", "ABC123");
  prefs().SetInt("SetLanguageDropdown", 1);
  nav->ZerarProgresso();
  EXPECT_EQ(prefs().Count(), 0U);
  EXPECT_FALSE(prefs().dirty());  // written at once
  EXPECT_EQ(online->passwordErasures, 1);
}

TEST_F(MenuNavigationTest, ResetWithoutAnAccountLayerStillErasesTheSave) {
  prefs().SetInt("QtdDinheiro", 5);
  nav->ZerarProgresso();
  EXPECT_EQ(prefs().Count(), 0U);
}

}  // namespace
