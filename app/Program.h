#pragma once
// What `autodromo` does headless once its command line is read: drive a
// `race`, or run the game under the script console. The desktop window, when
// there is one, is opened by main() instead.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Scene.h"

class HeadlessGame;

class Program {
 public:
  // Exit statuses.
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;    // a console command or the race failed
  static constexpr int kBadSetup = 2;  // bad arguments, or the script or the game data cannot be read
  // The game ran, but its progress could not be saved at the end (or at the
  // end of a run a restart ended).
  static constexpr int kNotSaved = 3;

  // `in` is the standard input (read for --script - and when no script is
  // given); `out` gets the console's answers and the race report, `err` the
  // messages about the run.
  [[nodiscard]] static int Run(const AppOptions& options, std::vector<engine::SceneDefinition> buildList,
                               std::istream& in, std::ostream& out, std::ostream& err);
  // The game data is where the game looks for it and its catalogues read
  // without fault; otherwise says where it looked or what is wrong.
  [[nodiscard]] static bool CheckDataDir(std::ostream& err);
  // The console's script of `options`: its file (in `file`), or `in` for
  // `-` and for none (then `err` is told the console reads standard input).
  // nullptr, with `err` told why, for a script that cannot be read (missing,
  // a folder).
  [[nodiscard]] static std::istream* OpenScript(const AppOptions& options, std::istream& in, std::ifstream& file,
                                                std::ostream& err);
  // Runs `script` in `game` (booted) to its end, then saves: the exit status.
  // A script that could not be read to its end is a bad setup.
  [[nodiscard]] static int PlayScript(HeadlessGame& game, std::istream& script, const std::string& scriptName,
                                      std::ostream& out, std::ostream& err);
  // The save written when the game ends: what the run leaves for the next
  // one. False, with `err` told that the progress is lost, when it failed or
  // when a restart could not save the run it ended.
  [[nodiscard]] static bool SavedAtTheEnd(HeadlessGame& game, std::ostream& err);
};
