/*
 * Runs the game without a window and turns the outcome into an exit status. The data directory is
 * checked first; then either the requested race is driven or console commands are read from a file
 * or standard input. Each path builds its own HeadlessGame, which shuts the engine down when it
 * goes out of scope, after the status is worked out.
 */
#include "app/Program.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/HeadlessGame.h"
#include "app/RaceCommand.h"
#include "services/DataDir.h"

namespace {

int RunScript(const AppOptions& options, std::vector<engine::SceneDefinition> buildList, std::istream& in,
              std::ostream& out, std::ostream& err) {
  // Declared at function level because `script` may point to it until the console has finished
  // reading.
  std::ifstream file;
  std::istream* script = &in;
  // An empty option and "-" both read `in`; only the empty one prints the notice.
  if (options.script.empty()) {
    err << "autodromo: reading console commands from standard input (help lists them, quit ends)\n";
  } else if (options.script != "-") {
    file.open(options.script);
    // Checked before the game is built, so an unreadable script returns without starting the
    // engine.
    if (!file) {
      err << "autodromo: cannot read the script " << options.script << "\n";
      return Program::kBadSetup;
    }
    script = &file;
  }
  HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                    std::move(buildList));
  game.Boot();
  // The boot scene is loaded before the first command is read. Any count of failures above zero
  // becomes status 1.
  const int failures = game.console().Run(*script, out);
  return failures == 0 ? Program::kOk : Program::kFailed;
}

}  // namespace

bool Program::CheckDataDir(std::ostream& err) {
  const std::filesystem::path data = services::DataDir();
  // The error_code overload does not throw; a path that cannot be examined counts as no directory.
  std::error_code ec;
  if (std::filesystem::is_directory(data, ec)) return true;
  err << "autodromo: the game data is not at " << data.string()
      << " (set AUTODROMO_DATA_DIR to the folder that holds cars.json)\n";
  return false;
}

int Program::Run(const AppOptions& options, std::vector<engine::SceneDefinition> buildList, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  if (!CheckDataDir(err)) return kBadSetup;
  // A race takes precedence: when one is requested, --script is not read.
  if (options.race) {
    HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                      std::move(buildList));
    return RaceCommand::Run(game, *options.race, out, err) ? kOk : kFailed;
  }
  return RunScript(options, std::move(buildList), in, out, err);
}
