/*
 * Takes a headless run from its parsed options to an exit status. The game data is checked before
 * any game is built, then either a race or a console script is played, and the save is checked at
 * the end. A failed save outranks a failed race or command in the status, since it is tested
 * first.
 */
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
  // The stream returned by OpenScript may be this very object, so it has to live here until
  // PlayScript is done. Opening comes before the game is built, so an unreadable script starts no
  // engine.
  std::ifstream file;
  std::istream* script = Program::OpenScript(options, in, file, err);
  if (script == nullptr) return Program::kBadSetup;
  HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                    std::move(buildList));
  game.Boot();
  return Program::PlayScript(game, *script, options.script, out, err);
}

}  // namespace

std::istream* Program::OpenScript(const AppOptions& options, std::istream& in, std::ifstream& file,
                                  std::ostream& err) {
  // An empty name and "-" read the same stream; only the empty one announces it.
  if (options.script.empty()) {
    err << "autodromo: reading console commands from standard input (help lists them, quit ends)\n";
    return &in;
  }
  if (options.script == "-") return &in;
  // A folder opens as a stream too, and then reads as nothing at all.
  std::error_code error;
  // The error_code form does not throw: a missing path gives false here and is reported by the
  // failed open below.
  if (std::filesystem::is_directory(options.script, error)) {
    err << "autodromo: cannot read the script " << options.script << ": it is a folder\n";
    return nullptr;
  }
  file.open(options.script);
  if (!file) {
    err << "autodromo: cannot read the script " << options.script << "\n";
    return nullptr;
  }
  return &file;
}

int Program::PlayScript(HeadlessGame& game, std::istream& script, const std::string& scriptName, std::ostream& out,
                        std::ostream& err) {
  const int failures = game.console().Run(script, out);
  // Reaching the end of a stream does not set bad(), only a real read error does. This status
  // comes before the save check and the count of failures.
  if (script.bad()) {
    err << "autodromo: the script " << (scriptName.empty() ? "-" : scriptName) << " could not be read to its end\n";
    return kBadSetup;
  }
  if (!SavedAtTheEnd(game, err)) return kNotSaved;
  return failures == 0 ? kOk : kFailed;
}

bool Program::SavedAtTheEnd(HeadlessGame& game, std::ostream& err) {
  if (!game.Save()) {
    err << "autodromo: " << game.NotSavedText() << "\n";
    return false;
  }
  // The flag is never reset, so a run whose restart lost progress ends as not saved even when this
  // last save succeeds.
  if (game.lostProgress()) {
    err << "autodromo: a restart could not save the run it ended (the console said where); that run's progress is "
           "lost\n";
    return false;
  }
  return true;
}

bool Program::CheckDataDir(std::ostream& err) {
  const std::filesystem::path data = services::DataDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(data, ec)) {
    err << "autodromo: the game data is not at " << data.string()
        << " (set AUTODROMO_DATA_DIR to the folder that holds cars.json)\n";
    return false;
  }
  // Both catalogues are read before the results are combined, so damage in the cars does not hide
  // faults in the tracks.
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
    // The save is checked whether or not the race succeeded, so a failed race with a failed save
    // returns 3, not 1.
    if (!SavedAtTheEnd(game, err)) return kNotSaved;
    return raced ? kOk : kFailed;
  }
  return RunScript(options, std::move(buildList), in, out, err);
}
