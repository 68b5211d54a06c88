// The whole road of one race, played through the script console as a player
// would: boot, menu, a car confirmed in the dealership, a track, layout and
// direction chosen, the loading screen, the race driven by the autopilot to
// the finish, and back to the menu, where the wallet and the stored best
// show what the race paid and kept. Then `autodromo race`, which walks the
// same road, and what it refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RaceCommand.h"
#include "content/CarCatalogue.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"
#include "scenes/SceneList.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"
#include "tests/TestFolder.h"

namespace app::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class RaceRoadTest : public ::testing::Test {
 protected:
  RaceRoadTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) { ResetRaceRunState(); }
  std::string Ask(const std::string& query) {
    const std::vector<std::string> out = game.console().Execute(query);
    EXPECT_EQ(out.size(), 1U) << query;
    return out.empty() ? std::string() : out.front();
  }
  HeadlessGame game;
};

TEST_F(RaceRoadTest, OneRaceFromTheMenuAndBack) {
  game.Boot();
  // Car 0 of the catalogue, confirmed in the dealership; its class names the best.
  const std::string classe = CarCatalogue::LoadDefault()[0].listing.classe;
  ASSERT_FALSE(classe.empty());
  Play(game.console(), {
                           {"scene", {"0 Boot"}},
                           {"waitscene Menu 30", {}},
                           {"pref get QtdDinheiro", {"int 3000"}},
                           {"tap btnLojaCarros", {}},
                           {"active pnlLojaCarros", {"true"}},
                           {"tap pnlLojaCarros/btnSelecionar", {}},
                           {"pref get SelectedDRVVehicle2", {"int 0"}},
                           {"tap btnJogar", {}},
                           {"active painelMapa", {"true"}},
                           {"tap Map_saopaulo/btnSelecionar", {}},
                           {"tap pnlTracados_saopaulo/btnTracado_saopauloAOriginal", {}},
                           {"pref get idcena", {"int 3"}},
                           {"pref get idSpaw", {"int 1"}},
                           {"pref get idTracado", {"int 0"}},
                           {"scene", {"1 Menu"}},
                           {"waitscene SaoPaulo 30", {}},
                           {"waitfor painelInicial", {}},
                           {"active hudCanvas", {"false"}},
                           {"tap btnDiminuirVolta", {}},
                           {"tap btnDiminuirVolta", {}},
                           {"text qntVoltasTxt", {"1 volta"}},
                           {"drive auto", {}},
                           {"tap btnConfirmarVolta", {}},
                           {"active painelInicial", {"false"}},
                           {"active hudCanvas", {"true"}},
                           {"waitfor painelFinal 600", {}},
                           // One lap on a single-layout track pays 850.
                           {"text qtdDinheiroTxt", {"+$850"}},
                       });
  const std::string raceMinutes = Ask("text bestMinutosFinalTxt");
  const std::string raceSeconds = Ask("text bestSegundosFinalTxt");
  EXPECT_THAT(raceSeconds, MatchesRegex(":[0-9]+\\.[0-9][0-9][0-9]"));
  Play(game.console(), {
                           {"tap btnVoltarMenu", {}},
                           {"waitscene Menu 30", {}},
                           {"pref get QtdDinheiro", {"int 3850"}},
                       });
  // The race's best lap is the stored best of the track, class, start and layout.
  const auto key = [&](std::string_view prefix) { return RaceIds::BestTimeKey(prefix, "saopaulo", classe, 1, 0); };
  EXPECT_EQ(Ask("pref get " + key(SaveKeys::kBestTimeMinutosInt)), "int " + raceMinutes);
  EXPECT_EQ(Ask("pref get " + key(SaveKeys::kBestTimeMinutos)), "string " + raceMinutes);
  EXPECT_EQ(Ask("pref get " + key(SaveKeys::kBestTimeSegundos)), "string " + raceSeconds.substr(1));
}

TEST_F(RaceRoadTest, TheRaceCommandDrivesAndReports) {
  std::ostringstream out;
  std::ostringstream err;
  const RaceRequest request{.car = 1, .track = "barueri", .layout = "B", .direction = "inverted", .laps = 2};
  ASSERT_TRUE(RaceCommand::Run(game, request, out, err)) << err.str();
  const std::string lap = "[0-9]+:[0-9][0-9]\\.[0-9][0-9][0-9]( \\(invalid: left the track\\))?";
  EXPECT_THAT(out.str(),
              MatchesRegex("race: car 1 \\([a-z0-9]+, class [DCBAS]\\) on barueri layout B inverted, 2 laps\n"
                           "lap 1: " +
                           lap + "\nlap 2: " + lap +
                           "\n"
                           "reward: 1000\nwallet: 4000\nbest: [0-9]+:[0-9][0-9]\\.[0-9][0-9][0-9]\n"));
  EXPECT_EQ(game.engine().currentScene().buildIndex, SceneList::kMenuIndex) << "it ends back in the menu";
  EXPECT_EQ(game.engine().prefs().GetInt(SaveKeys::kQntVoltas), 2);
}

// Where the save cannot be written the report still gives the figures, but
// says they were not kept; the program's exit status comes from its last save.
TEST(RaceCommandSave, AReportOfARaceThatCouldNotBeSavedSaysSo) {
  ResetRaceRunState();
  const std::filesystem::path dir = TestFolder("autodromo-race-unsaved");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "blocker") << "a file where the save folder should be";
  {
    HeadlessGame game(HeadlessGameOptions{.saveDir = dir / "blocker" / "save"}, SceneList::Build());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(RaceCommand::Run(game, RaceRequest{}, out, err)) << err.str();
    EXPECT_THAT(out.str(),
                HasSubstr("\nwallet: 3500 (not saved: the save could not be written; the log says why)\nbest: "));
    EXPECT_THAT(out.str(), HasSubstr(" (not saved: the save could not be written; the log says why)\n"));
    EXPECT_FALSE(game.Save());
  }
  std::filesystem::remove_all(dir);
}

TEST_F(RaceRoadTest, TheRaceCommandRefusesWhatAPlayerCouldNotChoose) {
  struct Case {
    RaceRequest request;
    std::string why;
  };
  // The last car is reached going back from car 0, the shorter way round.
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  const int last = static_cast<int>(catalogue.size()) - 1;
  const Case cases[] = {
      {{.car = 5}, "car 5 (" + catalogue[5].listing.nomeCar + ") is locked: buy it in the car shop first"},
      {{.car = last},
       "car " + std::to_string(last) + " (" + catalogue[static_cast<std::size_t>(last)].listing.nomeCar +
           ") is locked"},
      {{.car = 999}, "there is no car 999"},
      {{.track = "curitiba"}, "the track curitiba is locked: buy it in the track menu first ($6000)"},
      {{.track = "saopaulo", .layout = "B"}, "saopaulo has one layout only: --layout A"},
  };
  for (const Case& c : cases) {
    HeadlessGame fresh(HeadlessGameOptions{.persistentSave = false}, SceneList::Build());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(RaceCommand::Run(fresh, c.request, out, err)) << c.why;
    EXPECT_THAT(err.str(), HasSubstr(c.why));
    EXPECT_EQ(fresh.engine().prefs().GetInt(SaveKeys::kQtdDinheiro, 3000), 3000) << "nothing was bought or paid";
  }
}

}  // namespace
}  // namespace app::testing
