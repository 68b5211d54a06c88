// `restart`: the run ends as `quit` ends it and the game starts again on the
// same save folder, at the boot scene with no frame run; what the save, the
// credential store and the embedded backend's database held is there, the
// login is not, until the menu's automatic login brings it back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/Program.h"
#include "engine/Prefs.h"
#include "progress/PassarValorCenas.h"
#include "scenes/SceneList.h"
#include "tests/TestFolder.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class RestartTest : public ::testing::Test {
 protected:
  RestartTest() { std::filesystem::remove_all(dir); }
  ~RestartTest() override { std::filesystem::remove_all(dir); }

  const std::filesystem::path dir = TestFolder("autodromo-restart");
};

TEST_F(RestartTest, TheSaveOutlivesARestartWhichStartsAtTheBootSceneWithNoFrameRun) {
  HeadlessGame game(HeadlessGameOptions{.saveDir = dir}, FixtureScenes());
  game.Boot();
  Play(game.console(), {
                           {"pref set nome string Ana Paula", {}},
                           {"frames 3", {}},
                           {"load Other", {}},
                           {"clock set 2030-06-01T10:00:00Z", {}},
                           {"restart", {}},
                           {"scene", {"0 Fixture"}},
                           {"pref get nome", {"string Ana Paula"}},
                           // The boot scene's counter has not ticked yet in this run.
                           {"pref get ticks", {"int 3"}},
                           {"active Canvas/Shop", {"false"}},
                           {"log", {}},
                           // The device's clock is the device's: a new start of the game reads it on.
                           {"clock", {"2030-06-01T10:00:00.0000000Z"}},
                           {"frames 2", {}},
                           {"pref get ticks", {"int 5"}},
                           {"wait 1.1", {}},
                           {"active Canvas/Shop", {"true"}},
                           {"restart now", {"error: usage: restart"}},
                       });
  EXPECT_EQ(engine::Prefs(dir).GetString("nome"), "Ana Paula") << "the restart's save is on the disk";
}

// The race's choice crossing scenes lasts the process; a restart is a new
// start, which has none.
TEST_F(RestartTest, TheRaceChoiceOfTheOldRunDoesNotCrossARestart) {
  ResetRaceRunState();
  HeadlessGame game(HeadlessGameOptions{.saveDir = dir}, FixtureScenes());
  game.Boot();
  PassarValorCenas::NameMapa = "barueri";
  EXPECT_THAT(game.console().Execute("restart"), IsEmpty());
  EXPECT_EQ(PassarValorCenas::NameMapa, "");
}

TEST_F(RestartTest, ASaveThatCannotBeWrittenIsReportedAsQuitReportsItAndTheGameStartsAgain) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "blocker") << "a file where the save folder should be";
  const std::filesystem::path save = dir / "blocker" / "save";
  HeadlessGame game(HeadlessGameOptions{.saveDir = save}, FixtureScenes());
  game.Boot();
  Play(game.console(), {
                           {"pref set nome string Ana", {}},
                           {"load Other", {}},
                           {"restart",
                            {"error: the progress could not be saved in " + save.string() +
                             " (the log says why); this run's progress is lost"}},
                           {"scene", {"0 Fixture"}},
                           {"pref get nome", {"none"}},
                       });
  // Why, as the old run's log said it, is still there to read.
  const std::vector<std::string> log = game.console().Execute("log");
  EXPECT_THAT(log, ::testing::Contains(HasSubstr(save.string())));
}

TEST(RestartInMemoryTest, ASaveKeptInMemoryCannotRestartAndNothingIsLost) {
  HeadlessGame game(HeadlessGameOptions{.persistentSave = false}, FixtureScenes());
  game.Boot();
  const engine::Engine* before = &game.engine();
  Play(game.console(), {
                           {"pref set nome string Ana", {}},
                           {"load Other", {}},
                           {"restart", {"error: this run keeps its save in memory, which a restart would lose"}},
                           {"scene", {"1 Other"}},
                           {"pref get nome", {"string Ana"}},
                       });
  EXPECT_EQ(&game.engine(), before);
}

// The program's loop reads on after a restart: the script's next line talks
// to the new run. A restart that could not save the run it ended makes the
// run end as not saved, as a quit that could not save does.
TEST_F(RestartTest, AScriptGoesOnAfterARestartAndAFailedSaveMakesItFail) {
  struct Case {
    const char* what;
    bool blocked;
    int status;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"saved", false, Program::kOk, "int 7\n0 Fixture\n"},
      {"not saved", true, Program::kNotSaved, "error: the progress could not be saved in ...none\n0 Fixture\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path save = dir;
    if (c.blocked) {
      std::ofstream(dir / "blocker") << "not a folder";
      save = dir / "blocker" / "save";
    }
    std::istringstream in("pref set kept int 7\nload Other\nrestart\npref get kept\nscene\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        Program::Run(AppOptions{.headless = true, .script = "-", .saveDir = save}, FixtureScenes(), in, out, err);
    EXPECT_EQ(status, c.status) << err.str();
    const std::string want = c.out;
    if (const std::size_t dots = want.find("..."); dots != std::string::npos) {
      EXPECT_THAT(out.str(), StartsWith(want.substr(0, dots)));
      EXPECT_THAT(out.str(), HasSubstr(want.substr(dots + 3)));
    } else {
      EXPECT_EQ(out.str(), want);
    }
  }
}

// The game's own scenes: an account registered on this device, the game
// closed and opened again. The new run starts logged out on the same
// database, and the menu logs in by itself with what the device kept.
TEST_F(RestartTest, ALoggedInAccountLogsInByItselfAtTheNextStart) {
  ResetRaceRunState();
  HeadlessGame game(HeadlessGameOptions{.saveDir = dir}, SceneList::Build());
  game.Boot();
  const auto run = [&](const std::string& line) { return game.console().Execute(line); };
  for (const char* line : {"waitscene Menu", "tap btnConta", "tap btnSalvarProgresso", "type emailInput ana@example.com",
                           "type passwordInput segredo1", "type nameInput Ana", "tap btnRegistrar", "backend wait"}) {
    ASSERT_THAT(run(line), IsEmpty()) << line;
  }
  const std::vector<std::string> loggedIn = run("backend");
  ASSERT_THAT(loggedIn, ElementsAre(HasSubstr(" logged-in ")));
  const std::string database = (dir / "backend.db").string();

  EXPECT_THAT(run("restart"), IsEmpty());
  EXPECT_THAT(run("scene"), ElementsAre("0 Boot"));
  EXPECT_THAT(run("backend"), ElementsAre("embedded (" + database + ") logged-out"));
  EXPECT_THAT(run("waitscene Menu"), IsEmpty());
  EXPECT_THAT(run("backend wait"), IsEmpty());
  EXPECT_THAT(run("backend"), ElementsAre(loggedIn.front()));
  EXPECT_THAT(run("pref get Email"), ElementsAre("string ana@example.com"));
  EXPECT_THAT(run("tap btnConta"), IsEmpty());
  EXPECT_THAT(run("active btnSairConta"), ElementsAre("true"));
}

// Closing the game mid-race: the race's objects, its driver and its
// routines go with the old engine, and the new start is the menu's.
TEST_F(RestartTest, ARestartInTheMiddleOfARaceStartsAtTheBootScene) {
  ResetRaceRunState();
  HeadlessGame game(HeadlessGameOptions{.saveDir = dir}, SceneList::Build());
  game.Boot();
  Play(game.console(), {
                           {"waitscene Menu", {}},
                           {"tap btnJogar", {}},
                           {"tap Map_saopaulo/btnSelecionar", {}},
                           {"tap pnlTracados_saopaulo/btnTracado_saopauloAOriginal", {}},
                           {"waitscene SaoPaulo", {}},
                           {"tap btnConfirmarVolta", {}},
                           {"drive auto", {}},
                           {"frames 120", {}},
                           {"restart", {}},
                           {"scene", {"0 Boot"}},
                           {"drive auto", {"error: ..."}},
                           {"waitscene Menu", {}},
                           {"pref get QtdDinheiro", {"int 3000"}},
                           {"active btnJogar", {"true"}},
                       });
}

}  // namespace
}  // namespace app::testing
