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

// A click on the buy button ends the edit of the colour's text in the same
// frame: the colour bought is then the one the car shows, in the garage and
// in the race (whose car shares the garage's materials).
TEST_F(AppearanceCommandsTest, APaintTypedAndBoughtInOneFrameIsTheOneTheCarShows) {
  for (const char* line : {"tap btnPersonalizacao", "tap btnEstetica", "tap btnPintarCarro",
                           "type pnlPintEspecifico/hexField #1E90FFFF", "tap BtnComprarPintura"}) {
    EXPECT_THAT(Run(line), IsEmpty()) << line;
  }
  EXPECT_THAT(Run("material Celta(Clone) body"), ElementsAre("0.11764706 0.5647059 1 1"));
  for (const char* line : {"tap btnJogar", "tap Map_saopaulo/btnSelecionar",
                           "tap pnlTracados_saopaulo/btnTracado_saopauloAOriginal", "waitscene SaoPaulo"}) {
    EXPECT_THAT(Run(line), IsEmpty()) << line;
  }
  EXPECT_THAT(Run("material Celta(Clone) body"), ElementsAre("0.11764706 0.5647059 1 1"));
}

// The menu's car is the Celta: wheel models at scale 1.0425, collider 1 at
// radius 0.3110247, so a shop wheel of scale 0.91 grows by 0.04 (in floats, to 0.95000005) and every collider gets
// 0.323.
TEST_F(AppearanceCommandsTest, AWheelBoughtIsFittedWithItsSizeAndRadiusRules) {
  EXPECT_THAT(Run("radius Celta(Clone)/FrontLeftWheel"), ElementsAre("0.3110247"));
  EXPECT_THAT(Run("tap btnPersonalizacao"), IsEmpty());
  EXPECT_THAT(Run("tap btnEstetica"), IsEmpty());
  EXPECT_THAT(Run("tap btnRodas"), IsEmpty());
  EXPECT_THAT(Run("tap btnRodaPersonalizada"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  EXPECT_THAT(Run("slider PnlRodaSelection/sliderRoda 1"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  EXPECT_THAT(Run("text PnlRodaSelection/sliderRoda/ValorTxt/Text"), ElementsAre("2"));
  EXPECT_THAT(Run("tap PnlRodaSelection/btnComprarRoda"), IsEmpty());
  EXPECT_THAT(Run("pref get QtdDinheiro"), ElementsAre("int 1250"));
  EXPECT_THAT(Run("pref get Celta(Clone)SelectedRoda2"), ElementsAre("int 1"));
  EXPECT_THAT(Run("scale Celta(Clone)/FrontLeftWheelModel/RodaPersonalizada01(Clone)"),
              ElementsAre("0.95000005 0.95000005 0.95000005"));
  EXPECT_THAT(Run("scale Celta(Clone)/FrontRightWheelModel/RodaPersonalizada01(Clone)"),
              ElementsAre("-0.95000005 0.95000005 0.95000005"));
  EXPECT_THAT(Run("radius Celta(Clone)/RearRightWheel"), ElementsAre("0.323"));
}

// The showroom's cars keep their hood camera's height while they are browsed.
TEST_F(AppearanceCommandsTest, AHoodCameraIsLockedOnceItsCarIsBrowsedAway) {
  const std::vector<std::string> before = Run("hood Celta(Clone)");
  ASSERT_EQ(before.size(), 1U);
  EXPECT_THAT(before[0], StartsWith("free "));
  EXPECT_THAT(before[0], ::testing::EndsWith(" car"));
  EXPECT_THAT(Run("tap btnLojaCarros"), IsEmpty());
  EXPECT_THAT(Run("tap btnProximo"), IsEmpty());
  const std::vector<std::string> locked = Run("hood Celta(Clone)");
  ASSERT_EQ(locked.size(), 1U);
  EXPECT_THAT(locked[0], StartsWith("locked "));
  EXPECT_THAT(locked[0], ::testing::EndsWith(" world"));
  for (int i = 0; i < 30; ++i) {
    EXPECT_THAT(Run("tap btnProximo"), IsEmpty());
    EXPECT_THAT(Run("frames 5"), IsEmpty());
  }
  EXPECT_THAT(Run("hood Celta(Clone)"), ElementsAre(locked[0]));
  EXPECT_THAT(Run("hood btnProximo"), ElementsAre(StartsWith("error:")));
}

TEST_F(AppearanceCommandsTest, QueriesSayWhatCannotBeAnswered) {
  EXPECT_THAT(Run("scale nothingNamedSo"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("scale"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("radius canvasMenu"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("material Celta(Clone) roof"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("material canvasMenu body"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("tint navegacaoMenu"), ElementsAre(StartsWith("error:")));
  EXPECT_THAT(Run("tint btnEstetica"), ElementsAre(::testing::Not(StartsWith("error:"))));
}

}  // namespace
}  // namespace app::testing
