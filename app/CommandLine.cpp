/*
 * Turns the program's arguments into AppOptions, or into an exit status when the program should
 * end at once. The options are bound to local variables that the parser fills during app.parse,
 * with each value's own check run on the way. What the parser cannot judge is checked afterwards,
 * and only then are the options returned.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <vector>

#include "app/BackendSetup.h"
#include "racing/RaceIds.h"

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                       const std::string& moreHelp) {
  AppOptions options;
  RaceRequest race;

  CLI::App app{"Autódromo: a time-attack driving game.", "autodromo"};
  app.footer(
      "Without --headless the game opens a desktop window; when this build has none, or no display can be\n"
      "opened, it runs headless. Headless (also with --script), it reads console commands from --script (one\n"
      "a line; `help` lists them), else from standard input.\n\n" +
      moreHelp);
  app.add_flag("--headless", options.headless, "Run without a window, driven by the script console");
  app.add_option("--script", options.script,
                 "Run headless, reading console commands from FILE, or from standard input with -")
      ->type_name("FILE|-");
  app.add_option("--save-dir", options.saveDir,
                 "Keep the save (prefs.json) in DIR instead of the player's data directory")
      ->type_name("DIR");
  app.add_option("--backend", options.backendUrl,
                 "Address of autodromo-server (http://HOST:PORT); without it the game keeps its accounts and "
                 "boards in an embedded backend in the save folder")
      ->type_name("URL")
      ->check([](const std::string& url) {
        // For a CLI11 check an empty string means the value is accepted, and other text is the
        // error to show.
        return BackendSetup::IsServerAddress(url) ? std::string() : "--backend wants http://HOST:PORT, not " + url;
      });
  app.add_flag("--has-window", options.hasWindowQuery,
               "Exit with status 0 when this build has the desktop window, 1 when it does not");

  CLI::App* raceApp =
      app.add_subcommand("race",
                         "Drive one race headless with the autopilot, choosing the car and the track in the menu as a "
                         "player would; prints each lap, the reward, the wallet and the stored best");
  raceApp->fallthrough();  // --save-dir may come after `race`
  // The defaults come from RaceRequest's initial values: capture_default_str copies them into the
  // help text, so a new default there needs no change here.
  raceApp->add_option("--car", race.car, "Index of the car in the dealership's catalogue")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  const std::vector<std::string> tracks(RaceIds::kTrackKeys.begin(), RaceIds::kTrackKeys.end());
  raceApp->add_option("--track", race.track, "Track key")->check(CLI::IsMember(tracks))->capture_default_str();
  raceApp->add_option("--layout", race.layout, "Layout (single-layout tracks have A only)")
      ->check(CLI::IsMember({"A", "B", "C"}))
      ->capture_default_str();
  raceApp->add_option("--direction", race.direction, "Driving direction")
      ->check(CLI::IsMember({"original", "inverted"}))
      ->capture_default_str();
  raceApp->add_option("--laps", race.laps, "Number of laps")->check(CLI::Range(1, 10))->capture_default_str();

  // Holds pointers into the strings of `args`, which must stay unchanged until the parse is over.
  // The first is the program's name, which the parser does not treat as an argument.
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // --help ends with 0; every argument error with the one documented status,
    // not the parser's own numbers.
    const int parserStatus = app.exit(e, out, err);
    return Result{.options = std::nullopt, .exitCode = parserStatus == 0 ? 0 : kBadArguments};
  }
  // An empty folder name would silently mean the player's real save.
  if (app.count("--save-dir") > 0 && options.saveDir.empty()) {
    // count() tells an empty name that was given from an option left out. Both leave saveDir
    // empty, but the second is valid.
    err << "--save-dir: the folder name is empty; name a folder (\".\" for the current one)\n";
    return Result{.options = std::nullopt, .exitCode = kBadArguments};
  }
  // Set only when the subcommand was used, since a present `race` also stops wantsWindow() from
  // asking for a window.
  if (raceApp->parsed()) options.race = race;
  return Result{.options = options, .exitCode = 0};
}
