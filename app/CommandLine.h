#pragma once
// The command line of `autodromo`:
//
//   autodromo [--headless] [--script FILE|-] [--save-dir DIR] [--backend URL]
//   autodromo race [--car N] [--track KEY] [--layout A|B|C] [--direction original|inverted] [--laps N]

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// A race driven by the autopilot through the menu, as `autodromo race` asks.
struct RaceRequest {
  int car = 0;                         // index in the car catalogue
  std::string track = "barueri";       // track key
  std::string layout = "A";            // A, B or C; single-layout tracks have A only
  std::string direction = "original";  // original or inverted
  int laps = 1;                        // 1..10
};

struct AppOptions {
  bool headless = false;
  // Empty: no script; "-": standard input.
  std::string script;
  // Empty: the player's data directory.
  std::filesystem::path saveDir;
  // Address of autodromo-server; empty for the embedded backend.
  std::string backendUrl;
  // Only answer, by the exit status, whether this build has a desktop window.
  bool hasWindowQuery = false;
  // A window was asked for: neither --headless nor --script nor `race`.
  [[nodiscard]] bool wantsWindow() const { return !headless && script.empty() && !race; }
  std::optional<RaceRequest> race;
};

class CommandLine {
 public:
  // The exit status of a bad argument (Program::kBadSetup).
  static constexpr int kBadArguments = 2;

  struct Result {
    // Empty when the program should end at once with `exitCode` (--help, a
    // bad argument).
    std::optional<AppOptions> options;
    int exitCode = 0;
  };

  // Parses the arguments (args[0] is the program); --help and errors are
  // printed to `out` and `err`. `moreHelp` is added to the end of --help (the
  // window's own options).
  [[nodiscard]] static Result Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                    const std::string& moreHelp = "");
};
