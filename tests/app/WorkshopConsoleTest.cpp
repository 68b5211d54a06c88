// The garage workshop of the real menu scene, played through the script
// console: a part bought, removed and installed again with `tap`, the car's
// figures read with `car`, the suspension bought once, and a stored upgrade
// back on the car after the menu is loaded again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "scenes/SceneList.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

class WorkshopConsoleTest : public ::testing::Test {
 protected:
  WorkshopConsoleTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
    game.Boot();
    Expect("waitscene Menu", {});
    Expect("pref set QtdDinheiro int 5000", {});
    Expect("tap btnPersonalizacao", {});
    Expect("tap btnMecanica", {});
  }

  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }
  void Expect(std::string_view line, const std::vector<std::string>& printed) { EXPECT_EQ(Run(line), printed) << line; }
  std::string Ask(std::string_view line) {
    const std::vector<std::string> out = Run(line);
    EXPECT_EQ(out.size(), 1U) << line;
    return out.empty() ? std::string() : out.front();
  }
  float Figure(const char* what) { return std::stof(Ask(std::string("car ") + what)); }

  HeadlessGame game;
};

TEST_F(WorkshopConsoleTest, APartIsPaidOnceAndRemovalAndReinstallChangeTheCarByTheSameStep) {
  const float torque = Figure("torque");
  Expect("tap remap1", {});
  Expect("interactable remap2", {"false"});
  Expect("tap btnComprarPeca", {});
  EXPECT_FLOAT_EQ(Figure("torque"), torque + 14) << "8 hp + 1 kgf·m + 5";
  Expect("pref get QtdDinheiro", {"int 4200"});
  Expect("interactable remap2", {"true"});
  Expect("tap btnComprarPeca", {});
  EXPECT_FLOAT_EQ(Figure("torque"), torque);
  Expect("tap btnComprarPeca", {});
  EXPECT_FLOAT_EQ(Figure("torque"), torque + 14);
  Expect("pref get QtdDinheiro", {"int 4200"});

  // The menu reads everything again from the save, as after a race.
  Expect("load Menu", {});
  Expect("frames 2", {});
  EXPECT_FLOAT_EQ(Figure("torque"), torque + 14);
}

TEST_F(WorkshopConsoleTest, TheSuspensionIsBoughtOnceThenOpensItsSettings) {
  Expect("tap btnSuspensao", {});
  Expect("active painelComprarSusp", {"true"});
  Expect("tap btnComprarSuspensao", {});
  Expect("active painelConfigSusp", {"true"});
  Expect("pref get QtdDinheiro", {"int 2200"});
  Expect("tap btnVoltarSuspensao", {});
  Expect("tap btnSuspensao", {});
  Expect("active painelConfigSusp", {"true"});
  Expect("pref get QtdDinheiro", {"int 2200"});
}

TEST_F(WorkshopConsoleTest, TheCarQueryNamesItsMistakes) {
  EXPECT_EQ(Ask("car colour").rfind("error: usage: car", 0), 0U);
  EXPECT_EQ(Ask("car").rfind("error: usage: car", 0), 0U);
  Expect("car mode", {"FWD"});
}

}  // namespace
}  // namespace app::testing
