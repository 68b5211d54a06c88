#include "app/Program.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/HeadlessGame.h"
#include "app/RaceCommand.h"
#include "content/CarCatalogue.h"
#include "content/TrackList.h"
#include "engine/DataResult.h"
#include "engine/Prefs.h"
#include "services/DataDir.h"

namespace {

// The save written when the game ends: what the run leaves for the next one.
bool SavedAtTheEnd(HeadlessGame& game, std::ostream& err) {
  if (game.Save()) return true;
  err << "autodromo: the progress could not be saved in " << game.engine().prefs().directory().string()
      << " (the log says why); this run's progress is lost\n";
  return false;
}

// A catalogue the shops index by position: a damaged one would leave them
// empty, so the game does not start on it.
template <class Result>
bool CatalogueReads(const Result& read, std::ostream& err) {
  if (read.ok()) return true;
  for (const engine::DataFault& fault : read.faults) err << "autodromo: damaged game data: " << fault.text() << "\n";
  return false;
}

int RunScript(const AppOptions& options, std::vector<engine::SceneDefinition> buildList, std::istream& in,
              std::ostream& out, std::ostream& err) {
  std::ifstream file;
  std::istream* script = &in;
  if (options.script.empty()) {
    err << "autodromo: reading console commands from standard input (help lists them, quit ends)\n";
  } else if (options.script != "-") {
    // A folder opens as a stream too, and then reads as nothing at all.
    std::error_code error;
    if (std::filesystem::is_directory(options.script, error)) {
      err << "autodromo: cannot read the script " << options.script << ": it is a folder\n";
      return Program::kBadSetup;
    }
    file.open(options.script);
    if (!file) {
      err << "autodromo: cannot read the script " << options.script << "\n";
      return Program::kBadSetup;
    }
    script = &file;
  }
  HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                    std::move(buildList));
  game.Boot();
  const int failures = game.console().Run(*script, out);
  if (script->bad()) {
    err << "autodromo: the script " << (options.script.empty() ? "-" : options.script)
        << " could not be read to its end\n";
    return Program::kBadSetup;
  }
  if (!SavedAtTheEnd(game, err)) return Program::kNotSaved;
  return failures == 0 ? Program::kOk : Program::kFailed;
}

}  // namespace

bool Program::CheckDataDir(std::ostream& err) {
  const std::filesystem::path data = services::DataDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(data, ec)) {
    err << "autodromo: the game data is not at " << data.string()
        << " (set AUTODROMO_DATA_DIR to the folder that holds cars.json)\n";
    return false;
  }
  const bool cars = CatalogueReads(CarCatalogue::Load(data / CarCatalogue::kFileName), err);
  const bool tracks = CatalogueReads(TrackList::Load(data / TrackList::kFileName), err);
  return cars && tracks;
}

int Program::Run(const AppOptions& options, std::vector<engine::SceneDefinition> buildList, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  if (!CheckDataDir(err)) return kBadSetup;
  if (options.race) {
    HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                      std::move(buildList));
    const bool raced = RaceCommand::Run(game, *options.race, out, err);
    if (!SavedAtTheEnd(game, err)) return kNotSaved;
    return raced ? kOk : kFailed;
  }
  return RunScript(options, std::move(buildList), in, out, err);
}
