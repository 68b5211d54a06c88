// The achievements screen and the record boards of the real menu scene,
// played through the script console as a player would: tasks and bests
// already in the save (as races leave them), the menu opened, the screens
// read and the claim button pressed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ObjectLookup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"
#include "racing/RaceIds.h"
#include "scenes/SceneList.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::IsEmpty;

// Each test starts from a new game already standing on the Menu scene. Expect compares everything
// a command prints, so an empty list demands silence and also rules out an error line. Ask is for
// queries that answer with exactly one line.
class AchievementsMenuTest : public ::testing::Test {
 protected:
  AchievementsMenuTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    // The game member is built before this body runs, so the race state is reset after
    // construction but before Boot starts any scene.
    ResetRaceRunState();
    game.Boot();
    Expect("waitscene Menu", {});
  }

  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }
  void Expect(std::string_view line, const std::vector<std::string>& printed) { EXPECT_EQ(Run(line), printed) << line; }
  std::string Ask(std::string_view line) {
    const std::vector<std::string> out = Run(line);
    // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
    // only recorded, and the empty string below keeps front() away from an empty list.
    EXPECT_EQ(out.size(), 1U) << line;
    return out.empty() ? std::string() : out.front();
  }
  // The menu is loaded again, as it is after every race.
  void ReloadMenu() {
    // The record boards keep the texts they had until the scene is loaded anew, so a test that
    // writes a best calls this before reading the result.
    Expect("load Menu", {});
    Expect("frames 2", {});
  }

  HeadlessGame game;
};

// Follows one claim from half done to paid. A single-layout track has two tasks in a class, one
// for each direction, and the claim opens only when both are stored.
TEST_F(AchievementsMenuTest, BothDirectionsOfASingleLayoutTrackMakeItsClaimPayOnce) {
  constexpr const char* kClaim = "Conquista_saopaulo/ClasseA/botaoResgatar";
  constexpr const char* kProgress = "Conquista_saopaulo/ClasseA/textoProgresso";
  Expect("pref set QtdDinheiro int 500", {});
  // The last digit of the key tells the two directions apart. With only this one set the progress
  // reads 1/2 and the button stays closed.
  Expect("pref set Tarefa_saopaulo_A_0_1 int 1", {});
  ReloadMenu();
  Expect("tap btnConquistas", {});
  EXPECT_EQ(Ask(std::string("text ") + kProgress), "1/2");
  EXPECT_EQ(Ask(std::string("interactable ") + kClaim), "false");

  Expect("pref set Tarefa_saopaulo_A_0_2 int 1", {});
  ReloadMenu();
  Expect("tap btnConquistas", {});
  EXPECT_EQ(Ask(std::string("text ") + kProgress), "2/2");
  EXPECT_EQ(Ask(std::string("interactable ") + kClaim), "true");
  // Finishing class A of saopaulo must open neither another class of the same track nor the same
  // class of another track.
  EXPECT_EQ(Ask("interactable Conquista_saopaulo/ClasseS/botaoResgatar"), "false");
  EXPECT_EQ(Ask("interactable Conquista_barueri/ClasseA/botaoResgatar"), "false");

  Expect(std::string("tap ") + kClaim, {});
  // The prize is 2000: the 500 set at the start become 2500.
  EXPECT_EQ(Ask("pref get QtdDinheiro"), "int 2500");
  EXPECT_EQ(Ask("pref get Resgatado_saopaulo_A"), "int 1");
  // The second press is refused at once, and after the reload below it is refused again. The new
  // button has only the save to go by, so the Resgatado key must carry the claim over.
  Expect(std::string("tap ") + kClaim, {std::string("error: '") + kClaim + "' is not interactable"});
  ReloadMenu();
  Expect("tap btnConquistas", {});
  Expect(std::string("tap ") + kClaim, {std::string("error: '") + kClaim + "' is not interactable"});
  EXPECT_EQ(Ask("pref get QtdDinheiro"), "int 2500");
  // A claim is not interactable both before its tasks are done and after it is paid, so the colour
  // is checked as well: the paid one is green while disabled.
  const engine::SceneObject& claim = ObjectLookup::Find(game.engine(), kClaim);
  EXPECT_EQ(claim.Find<engine::Button>()->colors.disabledColor, engine::Color::green());
}

// The two digits after the class letter pick the panel. On saopaulo 10 is the original direction
// and 20 the reverse, and on mogiGuacu 33 is the original direction of layout C.
TEST_F(AchievementsMenuTest, RecordBoardsShowTheStoredBestsOfEveryPanel) {
  Expect("pref set BestTimeMinutossaopauloS10 string 1", {});
  Expect("pref set BestTimeSegundossaopauloS10 string 5.250", {});
  // This best has seconds but no minutes, to show that each cell falls back by itself: the minutes
  // read "-" while the seconds read ":59.001".
  Expect("pref set BestTimeSegundossaopauloS20 string 59.001", {});
  Expect("pref set BestTimeMinutosmogiGuacuC33 string 2", {});
  Expect("pref set BestTimeSegundosmogiGuacuC33 string 0.500", {});
  ReloadMenu();
  Expect("tap btnPlacares", {});
  Expect("tap btnPlacar_saopaulo", {});
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAOriginal/ClasseS/BestMinutosTxt"), "1");
  // The board puts a colon before the stored text and changes nothing else, so "0.500" further
  // down shows as ":0.500" without padding.
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAOriginal/ClasseS/BestSegundosTxt"), ":5.250");
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAOriginal/ClasseD/BestMinutosTxt"), "-");
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAOriginal/ClasseD/BestSegundosTxt"), ":--. ---");
  EXPECT_EQ(Ask("active PnlBestLaps_saopaulo/pnlTracadoAInverso"), "false");
  // The direction buttons swap the panels, so the one left must be hidden as the other appears.
  Expect("tap PnlBestLaps_saopaulo/TraçadoAPainelInverso", {});
  EXPECT_EQ(Ask("active PnlBestLaps_saopaulo/pnlTracadoAInverso"), "true");
  EXPECT_EQ(Ask("active PnlBestLaps_saopaulo/pnlTracadoAOriginal"), "false");
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAInverso/ClasseS/BestMinutosTxt"), "-");
  EXPECT_EQ(Ask("text PnlBestLaps_saopaulo/pnlTracadoAInverso/ClasseS/BestSegundosTxt"), ":59.001");
  // A single-layout track has no other panels.
  EXPECT_THAT(Ask("text PnlBestLaps_saopaulo/pnlTracadoBOriginal/ClasseS/BestMinutosTxt"),
              ::testing::StartsWith("error: no object"));

  // Choosing another track must also close the board of the track shown before.
  Expect("tap btnPlacar_mogiGuacu", {});
  EXPECT_EQ(Ask("active PnlBestLaps_saopaulo"), "false");
  Expect("tap PnlBestLaps_mogiGuacu/TraçadoCPainelOriginal", {});
  EXPECT_EQ(Ask("text PnlBestLaps_mogiGuacu/pnlTracadoCOriginal/ClasseC/BestMinutosTxt"), "2");
  EXPECT_EQ(Ask("text PnlBestLaps_mogiGuacu/pnlTracadoCOriginal/ClasseC/BestSegundosTxt"), ":0.500");
  EXPECT_FALSE(engine::Log::Contains("[BestLapManager]", engine::LogLevel::Error));
}

// A board's texts are not refreshed while the menu is up: the new best has to wait for a reload.
TEST_F(AchievementsMenuTest, ABestSetWhileTheMenuIsUpShowsAfterTheMenuIsLoadedAgain) {
  Expect("tap btnPlacares", {});
  Expect("tap btnPlacar_barueri", {});
  constexpr const char* kCell = "text PnlBestLaps_barueri/pnlTracadoAOriginal/ClasseB/BestSegundosTxt";
  EXPECT_EQ(Ask(kCell), ":--. ---");
  Expect("pref set BestTimeSegundosbarueriB11 string 48.125", {});
  // Pressing the track's button again is not enough to refresh the cell, which still shows the
  // empty mark.
  Expect("tap btnPlacar_barueri", {});
  EXPECT_EQ(Ask(kCell), ":--. ---");
  ReloadMenu();
  Expect("tap btnPlacares", {});
  Expect("tap btnPlacar_barueri", {});
  EXPECT_EQ(Ask(kCell), ":48.125");
}

// Every control of the two screens has a rectangle of its own on the
// 1920×1080 canvas, inside its screen.
TEST_F(AchievementsMenuTest, EveryControlSitsInsideItsScreenOnTheCanvas) {
  for (const char* screen : {"painelConquistas", "painelPlacares"}) {
    engine::SceneObject* panel = &ObjectLookup::Find(game.engine(), screen);
    panel->setActive(true);
    const engine::Rect area = engine::UiRect::Of(*panel).canvasRect();
    EXPECT_GE(area.x, 0);
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.x + area.width, engine::Canvas::kWidth);
    EXPECT_LE(area.y + area.height, engine::Canvas::kHeight);
    int checked = 0;
    for (const engine::UiElement* element : panel->FindAllBelow<engine::UiElement>(true)) {
      const engine::Rect r = element->canvasRect();
      const std::string path = ObjectLookup::PathOf(element->sceneObject());
      EXPECT_GT(r.width, 0) << path;
      EXPECT_GT(r.height, 0) << path;
      EXPECT_GE(r.x, area.x) << path;
      EXPECT_GE(r.y, area.y) << path;
      // The far edges are sums of floats and get a hundredth of a unit of slack. The near edges
      // are compared exactly.
      EXPECT_LE(r.x + r.width, area.x + area.width + 0.01F) << path;
      EXPECT_LE(r.y + r.height, area.y + area.height + 0.01F) << path;
      ++checked;
    }
    // The loop would pass without checking anything if no element were found, so a minimum count
    // is required of each screen.
    EXPECT_GT(checked, 100) << screen;
  }
}

}  // namespace
}  // namespace app::testing
