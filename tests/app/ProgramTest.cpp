/*
 * Runs the whole program in process through Program::Run, with string streams in place of the
 * terminal, and checks the exit status, the output and the diagnostics. The tests cover scripts
 * from standard input and from a file, the console without a script, saves that succeed or fail,
 * and setups that are refused. They share one scratch folder, emptied around each test. The tests
 * on game data also change the process-wide AUTODROMO_DATA_DIR variable, which has to be put back
 * before the next test runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/TestFolder.h"

namespace app::testing {
namespace {

using ::testing::HasSubstr;

struct Ran {
  int status = 0;
  std::string out;
  std::string err;
};

// The input matters only when the run reads standard input, as with script "-" or no script.
// Output and diagnostics are kept apart, so a test can compare the output exactly.
Ran RunProgram(const AppOptions& options, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Program::Run(options, FixtureScenes(), in, out, err);
  return {status, out.str(), err.str()};
}

class ProgramTest : public ::testing::Test {
 protected:
  // Clears what an interrupted run may have left; a missing folder is no error. The folder is not
  // created here, so a test that puts files in it must create it first.
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  const std::filesystem::path dir = TestFolder("autodromo-program");
};

TEST_F(ProgramTest, AScriptFromStandardInputPlaysAndSaves) {
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = "-", .saveDir = dir},
                             "scene\npref set QtdDinheiro int 77\nquit\n");
  EXPECT_EQ(ran.status, Program::kOk);
  EXPECT_EQ(ran.out, "0 Fixture\n");
  // A second Prefs opened on the folder after the run has ended, so the 77 has to come from the
  // disk.
  engine::Prefs saved(dir);
  EXPECT_EQ(saved.GetInt("QtdDinheiro"), 77) << "the game saves when it ends";
}

TEST_F(ProgramTest, AFailedCommandMakesTheRunFailButTheScriptGoesOn) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "play.txt";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the run opens it.
  std::ofstream(script) << "tap nothing\nscene\n";
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = script.string(), .saveDir = dir});
  EXPECT_EQ(ran.status, Program::kFailed);
  EXPECT_EQ(ran.out, "error: no object 'nothing'\n0 Fixture\n");
}

TEST_F(ProgramTest, WithoutAScriptTheConsoleReadsStandardInputAndSaysSo) {
  // There is no quit here: the end of the input ends the run, still with kOk.
  const Ran ran = RunProgram(AppOptions{.headless = true, .saveDir = dir}, "scene\n");
  EXPECT_EQ(ran.status, Program::kOk);
  EXPECT_EQ(ran.out, "0 Fixture\n");
  EXPECT_THAT(ran.err, HasSubstr("reading console commands from standard input"));
}

TEST_F(ProgramTest, AScriptThatCannotBeReadIsABadSetup) {
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = (dir / "missing.txt").string(), .saveDir = dir});
  EXPECT_EQ(ran.status, Program::kBadSetup);
  EXPECT_THAT(ran.err, HasSubstr("cannot read the script"));
}

TEST_F(ProgramTest, AScriptThatIsAFolderIsABadSetup) {
  std::filesystem::create_directories(dir / "scripts");
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = (dir / "scripts").string(), .saveDir = dir});
  EXPECT_EQ(ran.status, Program::kBadSetup);
  EXPECT_THAT(ran.err, HasSubstr("it is a folder"));
}

// The save at the end decides: a run whose progress is lost does not end as
// if it had been kept.
TEST_F(ProgramTest, AScriptWhoseSaveFailsEndsWithNotSaved) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "blocker") << "a file where the save folder should be";
  // The save folder's parent is a regular file, so creating the folder fails whatever the user's
  // permissions are.
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = "-", .saveDir = dir / "blocker" / "save"},
                             "pref set QtdDinheiro int 77\nquit\n");
  EXPECT_EQ(ran.status, Program::kNotSaved);
  EXPECT_THAT(ran.err, HasSubstr("the progress could not be saved"));
}

// A data folder whose cars or tracks cannot be read: the shop would be empty
// and every index would point nowhere.
TEST_F(ProgramTest, DamagedCatalogueDataIsABadSetup) {
  const std::filesystem::path real = AUTODROMO_DATA_DIR;
  for (const std::string damaged : {"cars.json", "tracks.json"}) {
    SCOPED_TRACE(damaged);
    const std::filesystem::path data = dir / ("data-" + damaged);
    std::filesystem::create_directories(data);
    // Both files start as good copies and one is then overwritten, so each pass has a single
    // damaged file.
    for (const char* file : {"cars.json", "tracks.json"}) std::filesystem::copy_file(real / file, data / file);
    std::ofstream(data / damaged, std::ios::trunc) << R"({"cars": [)";
    const char* before = std::getenv("AUTODROMO_DATA_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string kept = before != nullptr ? before : "";
    ::setenv("AUTODROMO_DATA_DIR", data.c_str(), 1);
    const Ran script = RunProgram(AppOptions{.headless = true, .script = "-", .saveDir = dir}, "scene\n");
    const Ran race = RunProgram(AppOptions{.saveDir = dir, .race = RaceRequest{}});
    // Restored before the checks. A variable that was unset is removed again, since an empty value
    // is not the same as none.
    if (before != nullptr) {
      ::setenv("AUTODROMO_DATA_DIR", kept.c_str(), 1);
    } else {
      ::unsetenv("AUTODROMO_DATA_DIR");
    }
    EXPECT_EQ(script.status, Program::kBadSetup);
    EXPECT_EQ(race.status, Program::kBadSetup);
    EXPECT_THAT(script.err, HasSubstr("damaged game data: " + (data / damaged).string()));
    // Empty output shows that the scene command never ran.
    EXPECT_EQ(script.out, "");
  }
}

TEST_F(ProgramTest, MissingGameDataIsABadSetup) {
  const char* before = std::getenv("AUTODROMO_DATA_DIR");
  const std::string kept = before != nullptr ? before : "";
  ::setenv("AUTODROMO_DATA_DIR", (dir / "no-data").c_str(), 1);
  // The no-data folder is never created, so the variable points at nothing.
  const Ran ran = RunProgram(AppOptions{.headless = true, .script = "-", .saveDir = dir}, "scene\n");
  if (before != nullptr) {
    ::setenv("AUTODROMO_DATA_DIR", kept.c_str(), 1);
  } else {
    ::unsetenv("AUTODROMO_DATA_DIR");
  }
  EXPECT_EQ(ran.status, Program::kBadSetup);
  EXPECT_THAT(ran.err, HasSubstr("AUTODROMO_DATA_DIR"));
  EXPECT_EQ(ran.out, "");
}

}  // namespace
}  // namespace app::testing
