#pragma once
// What `autodromo` does headless once its command line is read: drive a
// `race`, or run the game under the script console. The desktop window, when
// there is one, is opened by main() instead.

#include <iosfwd>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Scene.h"

class Program {
 public:
  // Exit statuses.
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;    // a console command or the race failed
  static constexpr int kBadSetup = 2;  // bad arguments, or the script or the game data cannot be read
  static constexpr int kNotSaved = 3;  // the game ran, but its progress could not be saved at the end

  // `in` is the standard input (read for --script - and when no script is
  // given); `out` gets the console's answers and the race report, `err` the
  // messages about the run.
  [[nodiscard]] static int Run(const AppOptions& options, std::vector<engine::SceneDefinition> buildList,
                               std::istream& in, std::ostream& out, std::ostream& err);
  // The game data is where the game looks for it and its catalogues read
  // without fault; otherwise says where it looked or what is wrong.
  [[nodiscard]] static bool CheckDataDir(std::ostream& err);
};
