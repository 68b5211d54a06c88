// Achievements and record boards at the end of the road of a race, played
// through the script console: the game boots into the menu, a car is
// confirmed, a single-layout track is raced by the autopilot once in each
// direction, and after each race the menu (loaded again) shows the task on
// the achievements screen and the new best on the record boards. The claim
// then pays its 2000 coins, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Prefs.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"
#include "scenes/SceneList.h"
#include "tests/app/ConsoleFixture.h"

namespace app::testing {
namespace {

// Drives one headless game through console commands and compares what the menu shows with what the
// prefs hold. The helpers share that game and the car class in classe, which goes into both the
// pref keys and the UI paths. It starts empty, so a test has to choose a car and fill it in before
// calling StoredText or Cell.
class AchievementsEndToEndTest : public ::testing::Test {
 protected:
  AchievementsEndToEndTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) { game.Boot(); }

  // For commands that answer with exactly one line. A wrong count is recorded with the command as
  // its message, and an empty answer becomes an empty string, so front() is never called on an
  // empty vector.
  std::string Ask(const std::string& line) {
    const std::vector<std::string> out = game.console().Execute(line);
    EXPECT_EQ(out.size(), 1U) << line;
    return out.empty() ? std::string() : out.front();
  }
  // In the calls below idSpaw 1 goes with the Original direction and 2 with Invertido, so each
  // direction's best has its own key.
  std::string StoredText(std::string_view prefix, int idSpaw) {
    return game.engine().prefs().GetString(RaceIds::BestTimeKey(prefix, "saopaulo", classe, idSpaw, 0));
  }

  // One lap of saopaulo in a direction, from the track menu to the menu again.
  void RaceSaoPaulo(const char* direction) {
    Play(game.console(), {
                             {"tap btnJogar", {}},
                             {"tap Map_saopaulo/btnSelecionar", {}},
                         });
    // The string built for the first command is a temporary that lives until the end of the full
    // expression, so its c_str() stays valid throughout this Play call but must not be kept beyond
    // it.
    Play(game.console(), {
                             {(std::string("tap pnlTracados_saopaulo/btnTracado_saopauloA") + direction).c_str(), {}},
                             {"waitscene SaoPaulo 60", {}},
                             {"waitfor painelInicial", {}},
                             {"tap btnDiminuirVolta", {}},
                             {"tap btnDiminuirVolta", {}},
                             {"tap btnConfirmarVolta", {}},
                             {"drive auto", {}},
                             {"waitfor painelFinal 600", {}},
                             {"drive off", {}},
                             {"tap btnVoltarMenu", {}},
                             {"waitscene Menu 60", {}},
                         });
  }

  std::string Cell(const char* panel, const char* cell) {
    return Ask(std::string("text PnlBestLaps_saopaulo/") + panel + "/Classe" + classe + "/" + cell);
  }

  HeadlessGame game;
  std::string classe;
};

TEST_F(AchievementsEndToEndTest, BothDirectionsOfASingleLayoutTrackPayTheClaimOnceAndShowTheirBests) {
  Play(game.console(), {
                           {"waitscene Menu 60", {}},
                           {"pref set QtdDinheiro int 1000", {}},
                           {"tap btnLojaCarros", {}},
                           {"tap pnlLojaCarros/btnSelecionar", {}},
                           {"tap pnlLojaCarros/btnVoltar", {}},
                       });
  // Read only after the shop taps above, since the selection there decides the class under which
  // the races are stored and shown.
  classe = PassarValorCenas::classeCarro;
  ASSERT_FALSE(classe.empty());
  const std::string row = "Conquista_saopaulo/Classe" + classe;

  RaceSaoPaulo("Original");
  const int afterFirst = game.engine().prefs().GetInt(SaveKeys::kQtdDinheiro);
  // 1000 + 850 = 1850 also requires that choosing the car took nothing from the starting 1000.
  EXPECT_EQ(afterFirst, 1000 + 850) << "one lap of a single-layout track";
  Play(game.console(), {{"tap btnConquistas", {}}});
  EXPECT_EQ(Ask("text " + row + "/textoProgresso"), "1/2");
  EXPECT_EQ(Ask("interactable " + row + "/botaoResgatar"), "false");
  Play(game.console(), {{"tap btnPlacares", {}}, {"tap btnPlacar_saopaulo", {}}});
  // Stops here if no time was stored; the seconds check below would otherwise compare the cell
  // with a bare colon.
  ASSERT_FALSE(StoredText(SaveKeys::kBestTimeSegundos, 1).empty());
  EXPECT_EQ(Cell("pnlTracadoAOriginal", "BestMinutosTxt"), StoredText(SaveKeys::kBestTimeMinutos, 1));
  // The colon belongs to the cell's text, not to the stored value.
  EXPECT_EQ(Cell("pnlTracadoAOriginal", "BestSegundosTxt"), ":" + StoredText(SaveKeys::kBestTimeSegundos, 1));
  Play(game.console(), {{"tap PnlBestLaps_saopaulo/TraçadoAPainelInverso", {}}});
  // The reverse direction has not been raced yet, so placeholders here show that the first result
  // did not spill into the other direction's record.
  EXPECT_EQ(Cell("pnlTracadoAInverso", "BestMinutosTxt"), "-");
  EXPECT_EQ(Cell("pnlTracadoAInverso", "BestSegundosTxt"), ":--. ---");

  RaceSaoPaulo("Invertido");
  // The race ended by loading the menu again, so the boards and the reverse panel have to be
  // opened anew.
  Play(game.console(), {{"tap btnPlacares", {}}, {"tap btnPlacar_saopaulo", {}}});
  Play(game.console(), {{"tap PnlBestLaps_saopaulo/TraçadoAPainelInverso", {}}});
  ASSERT_FALSE(StoredText(SaveKeys::kBestTimeSegundos, 2).empty());
  EXPECT_EQ(Cell("pnlTracadoAInverso", "BestMinutosTxt"), StoredText(SaveKeys::kBestTimeMinutos, 2));
  EXPECT_EQ(Cell("pnlTracadoAInverso", "BestSegundosTxt"), ":" + StoredText(SaveKeys::kBestTimeSegundos, 2));

  Play(game.console(), {{"tap btnConquistas", {}}});
  EXPECT_EQ(Ask("text " + row + "/textoProgresso"), "2/2");
  // Fatal, because the claim and the balances after it mean nothing while the button is disabled.
  ASSERT_EQ(Ask("interactable " + row + "/botaoResgatar"), "true");
  const int beforeClaim = game.engine().prefs().GetInt(SaveKeys::kQtdDinheiro);
  // The second race pays the same again: 1850 + 850 = 2700, read before the claim so that its 2000
  // can be told apart.
  EXPECT_EQ(beforeClaim, afterFirst + 850);
  Play(game.console(), {{("tap " + row + "/botaoResgatar").c_str(), {}}});
  EXPECT_EQ(game.engine().prefs().GetInt(SaveKeys::kQtdDinheiro), beforeClaim + 2000);
  // A second tap has to be refused with this exact error. Loading the menu again then checks that
  // the button stays disabled on a rebuilt screen, not just on the one where it was tapped.
  Play(game.console(),
       {
           {("tap " + row + "/botaoResgatar").c_str(), {"error: '" + row + "/botaoResgatar' is not interactable"}},
           {"load Menu", {}},
           {"frames 2", {}},
           {"tap btnConquistas", {}},
           {("interactable " + row + "/botaoResgatar").c_str(), {"false"}},
       });
  // Still 2700 + 2000 = 4700 after the refused tap and the reload.
  EXPECT_EQ(game.engine().prefs().GetInt(SaveKeys::kQtdDinheiro), beforeClaim + 2000);
}

}  // namespace
}  // namespace app::testing
