// The race's touch-control layout and its curb feedback through the console,
// as a player meets them: the layout edited in one race, kept by the save
// into the next run of the game, and reset; a lap over the curbs counted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "scenes/SceneList.h"
#include "tests/TestFolder.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::Not;
using ::testing::StartsWith;

class RaceFeedbackConsoleTest : public ::testing::Test {
 protected:
  RaceFeedbackConsoleTest() : folder(TestFolder("race-feedback")) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~RaceFeedbackConsoleTest() override { std::filesystem::remove_all(folder); }

  // A new run of the game on the same save folder, in the race with its laps confirmed.
  void StartRace() {
    game.reset();
    ResetRaceRunState();
    game = std::make_unique<HeadlessGame>(HeadlessGameOptions{.saveDir = folder}, SceneList::Build());
    game->Boot();
    Play(game->console(), {{"waitscene Menu 30", {}},
                           {"tap btnJogar", {}},
                           {"tap Map_saopaulo/btnSelecionar", {}},
                           {"tap pnlTracados_saopaulo/btnTracado_saopauloAOriginal", {}},
                           {"waitscene SaoPaulo 30", {}},
                           {"waitfor painelInicial", {}},
                           {"tap btnDiminuirVolta", {}},
                           {"tap btnDiminuirVolta", {}},
                           {"tap btnConfirmarVolta", {}},
                           {"frames 1", {}}});
  }
  void Expect(const std::vector<Step>& steps) { Play(game->console(), steps); }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessGame> game;
};

TEST_F(RaceFeedbackConsoleTest, TheLayoutIsEditedKeptAcrossRunsAndReset) {
  StartRace();
  Expect({{"active btnEditarControles", {"true"}},
          {"drawn gasButton", {"at 1780 855 scale 1 rect 1680 690 200 330"}},
          {"tap btnEditarControles", {}},
          {"active pnlEditarControles", {"true"}},
          {"active gasButtonContorno", {"true"}},
          // The control follows the finger...
          {"press gasButton", {}},
          {"drag gasButton 1500 600", {}},
          {"release gasButton 1500 600", {}},
          {"drawn gasButton", {"at 1500 600 scale 1 rect 1400 435 200 330"}},
          // ...and its handle, now at the control's top-right corner, grows it by 0.01 a pixel upwards.
          {"press gasButtonRedimensionar", {}},
          {"drag gasButtonRedimensionar 1600 335", {}},
          {"release gasButtonRedimensionar 1600 335", {}},
          {"drawn gasButton", {"at 1500 600 scale 2 rect 1300 270 400 660"}},
          {"tap btnConcluirEdicao", {}},
          {"active gasButtonContorno", {"false"}},
          {"pref get gasButtonButtonPosX", {"float 1500"}},
          {"pref get gasButtonButtonScaleX", {"float 2"}},
          {"pref get gasButtonButtonPosXOriginal", {"float 1780"}}});

  // The next run finds the layout where the player left it.
  StartRace();
  Expect({{"drawn gasButton", {"at 1500 600 scale 2 rect 1300 270 400 660"}},
          {"drawn brakeButton", {"at 1550 905 scale 1 rect 1450 790 200 230"}},
          {"tap btnEditarControles", {}},
          {"tap btnResetarControles", {}},
          {"drawn gasButton", {"at 1780 855 scale 1 rect 1680 690 200 330"}},
          {"pref get gasButtonButtonPosX", {"none"}},
          {"pref get gasButtonButtonScaleX", {"none"}},
          {"pref get gasButtonButtonPosXOriginal", {"float 1780"}},
          {"tap btnConcluirEdicao", {}}});
}

TEST_F(RaceFeedbackConsoleTest, ALapOverTheCurbsIsHeardAndFelt) {
  StartRace();
  Expect({{"sounds zebra_curb", {"0"}}, {"drive auto 0", {}}, {"waitfor painelFinal 600", {}}});
  const std::vector<std::string> sounds = game->console().Execute("sounds zebra_curb");
  ASSERT_EQ(sounds.size(), 1U);
  EXPECT_GT(std::stoi(sounds[0]), 0);
  const std::vector<std::string> pulses = game->console().Execute("vibrations");
  ASSERT_EQ(pulses.size(), 1U);
  EXPECT_GT(std::stoi(pulses[0]), std::stoi(sounds[0]) / 2);
  // With vibration off in the settings, a lap gives no pulse at all.
  Expect({{"tap btnVoltarMenu", {}},
          {"waitscene Menu 30", {}},
          {"tap btnConfig", {}},
          {"dropdown vibration 1", {}},
          {"pref get vibration", {"int 1"}}});
  StartRace();
  Expect({{"drive auto 0", {}}, {"waitfor painelFinal 600", {}}, {"vibrations", {"0"}}});
  EXPECT_THAT(game->console().Execute("sounds zebra_curb"), ::testing::ElementsAre(Not(StartsWith("0"))));
}

}  // namespace
}  // namespace app::testing
