// The look queries of the console on the real menu: the settings' frame
// rate, a car's paint as it is bought in the paint shop, and the drawn
// colour of a control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Prefs.h"
#include "scenes/SceneList.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class AppearanceCommandsTest : public ::testing::Test {
 protected:
  AppearanceCommandsTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
    game.Boot();
    EXPECT_THAT(Run("waitscene Menu"), IsEmpty());
  }
  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }

  HeadlessGame game;
};

TEST_F(AppearanceCommandsTest, FrameRateFollowsTheSetting) {
  EXPECT_THAT(Run("framerate"), ElementsAre("60"));
  EXPECT_THAT(Run("tap btnConfig"), IsEmpty());
  EXPECT_THAT(Run("dropdown fps 0"), IsEmpty());
  EXPECT_THAT(Run("framerate"), ElementsAre("30"));
  EXPECT_THAT(Run("pref get fps"), ElementsAre("int 0"));
  EXPECT_THAT(Run("framerate 2"), ElementsAre(StartsWith("error:")));
}

TEST_F(AppearanceCommandsTest, APaintBoughtShowsOnTheCar) {
  EXPECT_THAT(Run("tap btnPersonalizacao"), IsEmpty());
  EXPECT_THAT(Run("tap btnEstetica"), IsEmpty());
  EXPECT_THAT(Run("tap btnPintarCarro"), IsEmpty());
  EXPECT_THAT(Run("type pnlPintEspecifico/hexField #00FF00FF"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  EXPECT_THAT(Run("material Celta(Clone) body"), ElementsAre("0 1 0 1"));
  EXPECT_THAT(Run("tap BtnComprarPintura"), IsEmpty());
  EXPECT_THAT(Run("pref get QtdDinheiro"), ElementsAre("int 2000"));
  EXPECT_THAT(Run("material Celta(Clone) calipers"), ElementsAre(::testing::Not(StartsWith("error:"))));
}

TEST_F(AppearanceCommandsTest, QueriesSayWhatCannotBeAnswered) {
  EXPECT_THAT(Run("material Celta(Clone) roof"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("material canvasMenu body"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("tint navegacaoMenu"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("tint btnEstetica"), ElementsAre(::testing::Not(StartsWith("error:"))));
}

}  // namespace
}  // namespace app::testing
