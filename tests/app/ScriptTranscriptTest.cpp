// The played transcripts of tests/scripts: each file is a console script whose
// "#>" lines are what the command above them prints. The console skips them
// as comments, so a file plays as it is (`autodromo --script FILE`); here
// each command's answer is held against them, on a save folder of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "scenes/SceneList.h"
#include "tests/TestFolder.h"
#include "tests/racing/RaceRunState.h"

namespace {

constexpr std::string_view kAnswer = "#> ";

struct Command {
  int lineNumber = 0;
  std::string text;
  std::vector<std::string> answers;
};

std::vector<std::filesystem::path> Transcripts() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(AUTODROMO_SCRIPTS_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Command> Read(const std::filesystem::path& file) {
  std::vector<Command> commands;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.starts_with(kAnswer)) {
      if (!commands.empty()) commands.back().answers.push_back(line.substr(kAnswer.size()));
      else ADD_FAILURE() << file << ":" << number << ": an answer before any command";
    } else if (!line.empty() && !line.starts_with("#")) {
      commands.push_back({number, line, {}});
    }
  }
  return commands;
}

class ScriptTranscriptTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScriptTranscriptTest, EveryCommandPrintsWhatTheTranscriptSays) {
  const std::filesystem::path save = TestFolder("autodromo-transcript");
  std::filesystem::remove_all(save);
  ResetRaceRunState();
  {
    HeadlessGame game(HeadlessGameOptions{.saveDir = save}, SceneList::Build());
    game.Boot();
    const std::vector<Command> commands = Read(GetParam());
    ASSERT_FALSE(commands.empty());
    for (const Command& command : commands) {
      EXPECT_EQ(game.console().Execute(command.text), command.answers)
          << GetParam().filename().string() << ":" << command.lineNumber << ": " << command.text;
    }
  }
  std::filesystem::remove_all(save);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTranscriptTest, ::testing::ValuesIn(Transcripts()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& script) {
                           std::string name = script.param.stem().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
