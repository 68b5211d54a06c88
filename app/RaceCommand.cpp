/*
 * Plays one race from the boot scene back to the menu by sending console lines, and reads the
 * results straight from the live game objects. Run checks the request against the track catalogue
 * before it boots the game. It then goes through the car shop, the track menu, the lap chooser and
 * the drive in that order, each step starting from the scene and panel the one before left open.
 * Driver turns an "error:" line into a RaceError, and Run catches that, so the first step that
 * fails ends the race with its reason.
 */
#include "app/RaceCommand.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/ConsoleLine.h"
#include "app/HeadlessGame.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "garage/DRV_CarSelectionExample.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "racing/LapTimeManager.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

// A step of the race that cannot be done; the reason is printed.
class RaceError : public std::runtime_error {
 public:
  explicit RaceError(const std::string& why) : std::runtime_error(why) {}
};

// Seconds of game time each stage may take before the race gives up.
constexpr float kSceneLimit = 120;
constexpr double kLapLimit = 600;

struct Choice {
  // Not owned: Run keeps the catalogue in scope for as long as it uses the choice.
  const TrackEntry* track = nullptr;
  // 2 is the inverted direction, as Resolve matches it.
  int idSpaw = 1;
  // 0 on a track with a single layout, otherwise 1, 2 or 3 for A, B or C.
  int idTracado = 0;
  std::string button;  // the layout panel's button of the pair
};

// Runs console commands, turning an error line into a RaceError.
class Driver {
 public:
  explicit Driver(ScriptConsole& console) : console_(console) {}

  ScriptConsole::Output Do(const std::string& command) const {
    ScriptConsole::Output out = console_.Execute(command);
    for (const std::string& line : out) {
      if (line.starts_with("error:")) throw RaceError(command + ": " + line);
    }
    return out;
  }
  // For queries that answer with exactly one line. A failed query throws in Do, so Active cannot
  // mistake an error for "false".
  [[nodiscard]] std::string Ask(const std::string& query) const {
    const ScriptConsole::Output out = Do(query);
    if (out.size() != 1) throw RaceError(query + ": no answer");
    return out.front();
  }
  [[nodiscard]] bool Active(const std::string& name) const { return Ask("active " + name) == "true"; }
  [[nodiscard]] int PrefInt(std::string_view key) const { return console_.engine().prefs().GetInt(key); }

 private:
  ScriptConsole& console_;
};

Choice Resolve(const TrackCatalogue& catalogue, const RaceRequest& request) {
  Choice choice;
  choice.track = catalogue.Find(request.track);
  if (choice.track == nullptr) throw RaceError("the track menu has no track " + request.track);
  const int layouts = RaceIds::LayoutCount(request.track);
  // A single layout is numbered 0, not 1, so the layout count has to be known before the letter
  // can be turned into a number. On a track with several, any letter other than B or C counts as
  // A.
  const int wanted = layouts == 1 ? 0 : (request.layout == "C" ? 3 : (request.layout == "B" ? 2 : 1));
  if (layouts == 1 && request.layout != "A") {
    throw RaceError(request.track + " has one layout only: --layout A");
  }
  const bool inverted = request.direction == "inverted";
  for (const RacePair& pair : RaceIds::Pairs(request.track)) {
    // Layout B inverted, for example, needs the pair with idTracado 2 and idSpaw 2; the same
    // layout in the other direction takes a pair whose idSpaw is not 2.
    if (pair.idTracado == wanted && (pair.idSpaw == 2) == inverted) {
      choice.idSpaw = pair.idSpaw;
      choice.idTracado = pair.idTracado;
      // A pair without a leaderboard name of its own uses the bare track name, in the button's
      // name too.
      const std::string board =
          RaceIds::LeaderboardBaseName(request.track, pair.idSpaw, pair.idTracado).value_or(request.track);
      choice.button = "pnlTracados_" + request.track + "/btnTracado_" + board;
      return choice;
    }
  }
  throw RaceError(
      fmt::format("{} has no layout {} in the {} direction", request.track, request.layout, request.direction));
}

// The dealership: browse to the car by the shorter way round and confirm it.
std::string ChooseCar(const Driver& d, int car) {
  d.Do("tap btnLojaCarros");
  const DRV_CarSelectionExample* dealership = DRV_CarSelectionExample::instance.get();
  if (dealership == nullptr) throw RaceError("the menu has no car shop");
  const int count = static_cast<int>(dealership->cars.size());
  if (count == 0) throw RaceError("the car shop has no cars (the car catalogue cannot be read; the log says why)");
  if (car >= count) throw RaceError(fmt::format("there is no car {} (the shop has cars 0 to {})", car, count - 1));
  const int shown = dealership->selectedIndex;
  // Steps forward with wrap-around; the added count keeps the result from going negative. With 10
  // cars, car 8 on show and car 1 wanted, (1 - 8) % 10 is -7, which becomes 3 forward against 7
  // back, so the next button is tapped 3 times. A tie goes forward.
  const int forward = ((car - shown) % count + count) % count;
  const bool goForward = forward <= count - forward;
  for (int i = 0, steps = goForward ? forward : count - forward; i < steps; ++i) {
    d.Do(goForward ? "tap pnlLojaCarros/btnProximo" : "tap pnlLojaCarros/btnAnterior");
  }
  // The step count assumes that the shop wraps at both ends and moves one car per tap; this check
  // stops the race before a different car is confirmed.
  if (dealership->selectedIndex != car) throw RaceError(fmt::format("the car shop did not browse to car {}", car));
  // The shop shows the buttons of the car on show in its next frame.
  d.Do("frames 1");
  // This reference stays in use across the taps below, so the cars list must not be reallocated
  // while the shop is open.
  const CarBluePrint& entry = dealership->cars[static_cast<std::size_t>(car)];
  if (!d.Active("pnlLojaCarros/btnSelecionar")) {
    throw RaceError(
        fmt::format("car {} ({}) is locked: buy it in the car shop first (${})", car, entry.nomeCar, entry.valorCarro));
  }
  d.Do("tap pnlLojaCarros/btnSelecionar");
  // A tap prints nothing on success, so the stored selection is what shows that the car was taken.
  if (d.PrefInt(SaveKeys::kSelectedDRVVehicle2) != car) {
    throw RaceError(fmt::format("car {} ({}) could not be confirmed", car, entry.nomeCar));
  }
  d.Do("tap pnlLojaCarros/btnVoltar");
  return entry.nomeCar;
}

void ChooseTrack(const Driver& d, const Choice& choice) {
  d.Do("tap btnJogar");
  const std::string card = "Map_" + choice.track->key;
  if (!d.Active(card + "/btnSelecionar")) {
    throw RaceError(fmt::format("the track {} is locked: buy it in the track menu first (${})", choice.track->key,
                                choice.track->price));
  }
  d.Do("tap " + card + "/btnSelecionar");
  d.Do("tap " + choice.button);
  // waitscene also runs one frame of the new scene, so its components have started before LapTimer
  // looks for one of them.
  d.Do(fmt::format("waitscene {} {}", choice.track->sceneIndex, kSceneLimit));
}

LapTimeManager& LapTimer(const engine::Engine& engine) {
  LapTimeManager* lap = engine.FindInScene<LapTimeManager>(true);
  if (lap == nullptr) throw RaceError("the race scene has no lap timer");
  return *lap;
}

void ConfirmLaps(const Driver& d, LapTimeManager& lap, int laps) {
  // A tap does not wait for its button: it is refused while the panel is hidden.
  d.Do(fmt::format("waitfor painelInicial {}", kSceneLimit));
  while (lap.qntVoltas != laps) {
    const int before = lap.qntVoltas;
    d.Do(lap.qntVoltas < laps ? "tap btnAumentarVolta" : "tap btnDiminuirVolta");
    // Without this check a request beyond the chooser's range would tap for ever, because the
    // count stops changing at the end of the range.
    if (lap.qntVoltas == before) throw RaceError(fmt::format("the lap chooser stops at {} laps", before));
  }
  d.Do("tap btnConfirmarVolta");
}

RaceCommand::Lap LastLap(const LapTimeManager& lap) {
  RaceCommand::Lap driven;
  const engine::Text* minutes = lap.lastMinutosTxt.get();
  const engine::Text* seconds = lap.lastSegundosTxt.get();
  // Without both labels the lap keeps its defaults: zero time, not marked invalid.
  if (minutes == nullptr || seconds == nullptr) return driven;
  driven.minutes = ParseInt(minutes->text).value_or(0);
  std::string_view s = seconds->text;
  // The seconds label may carry the separator, so ":05.250" is read as 5.25.
  if (s.starts_with(':')) s.remove_prefix(1);
  driven.seconds = ParseFloat(s).value_or(0);
  // The HUD shows a lap that left the track in red.
  driven.invalid = seconds->color == engine::Color::red();
  return driven;
}

// Runs the race to its finish, noting each lap as it is counted.
std::vector<RaceCommand::Lap> DriveRace(ScriptConsole& console, const Driver& d, LapTimeManager& lap) {
  d.Do("drive auto");
  std::vector<RaceCommand::Lap> laps;
  int counted = lap.voltaAtual;
  // Allows the time of one lap more than the race has: 3 laps give 600 * 4 = 2400 s. RunUntil is
  // called directly, so the console's limit on a single command's time does not apply.
  const double limit = kLapLimit * (lap.qntVoltas + 1);
  const bool finished = console.RunUntil(
      [&] {
        // Tested before each frame, so the HUD is read as soon as the counter moves. The finish
        // flag ends a last lap that does not move the counter, and the size test keeps that flag
        // from adding a lap already noted.
        const bool lapEnded = lap.voltaAtual != counted || lap.finishedRace;
        if (lapEnded && static_cast<int>(laps.size()) < lap.qntVoltas) {
          laps.push_back(LastLap(lap));
          counted = lap.voltaAtual;
        }
        return lap.finishedRace;
      },
      limit);
  if (!finished) throw RaceError(fmt::format("the race did not finish in {} s of game time", limit));
  d.Do("drive off");
  return laps;
}

std::string StoredBest(const engine::Prefs& prefs, const std::string& track, const std::string& classe, int idSpaw,
                       int idTracado) {
  const std::string minutesKey = RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutosInt, track, classe, idSpaw, idTracado);
  const std::string secondsKey =
      RaceIds::BestTimeKey(SaveKeys::kBestTimeSegundosFloat, track, classe, idSpaw, idTracado);
  // A best time is split over two prefs; one without the other is not a time.
  if (!prefs.HasKey(minutesKey) || !prefs.HasKey(secondsKey)) return "none stored";
  return RaceCommand::FormatLap(prefs.GetInt(minutesKey), prefs.GetFloat(secondsKey));
}

}  // namespace

std::string RaceCommand::FormatLap(int minutes, float seconds) {
  // Pads the seconds with zeros to six characters, so 5.250 becomes 05.250 and the lap reads
  // 1:05.250.
  return fmt::format("{}:{:0>6}", minutes, RaceIds::FormatF3(seconds));
}

bool RaceCommand::Run(HeadlessGame& game, const RaceRequest& request, std::ostream& out, std::ostream& err) {
  ScriptConsole& console = game.console();
  const Driver d(console);
  try {
    const std::optional<TrackCatalogue> catalogue = TrackCatalogue::LoadDefault();
    if (!catalogue) throw RaceError("the track catalogue cannot be read (the log says why)");
    // Done before Boot, so a track or layout that does not exist is refused without starting the
    // game.
    const Choice choice = Resolve(*catalogue, request);

    game.Boot();
    d.Do(fmt::format("waitscene 1 {}", kSceneLimit));
    const std::string car = ChooseCar(d, request.car);
    ChooseTrack(d, choice);
    // Copied now, because the key of the best time is built from it after the game has gone back
    // to the menu.
    const std::string classe = PassarValorCenas::classeCarro;
    out << fmt::format("race: car {} ({}, class {}) on {} layout {} {}, {} lap{}\n", request.car, car, classe,
                       request.track, request.layout, request.direction, request.laps, request.laps == 1 ? "" : "s");
    out.flush();

    LapTimeManager& lap = LapTimer(game.engine());
    ConfirmLaps(d, lap, request.laps);
    const std::vector<Lap> laps = DriveRace(console, d, lap);
    for (std::size_t i = 0; i < laps.size(); ++i) {
      out << fmt::format("lap {}: {}{}\n", i + 1, FormatLap(laps[i].minutes, laps[i].seconds),
                         laps[i].invalid ? " (invalid: left the track)" : "");
    }
    // Read before the menu button is tapped: lap refers to an object of the race scene.
    out << fmt::format("reward: {}\n", lap.qtdDinheiro);

    d.Do("tap btnVoltarMenu");
    d.Do(fmt::format("waitscene 1 {}", kSceneLimit));
    engine::Prefs& prefs = game.engine().prefs();
    // The menu's load saved the race; where that failed, the figures are the
    // game's, not the save's, and the report says so.
    const bool stored = prefs.Save();
    const char* unsaved = stored ? "" : " (not saved: the save could not be written; the log says why)";
    out << fmt::format("wallet: {}{}\n", prefs.GetInt(SaveKeys::kQtdDinheiro), unsaved);
    out << fmt::format("best: {}{}\n", StoredBest(prefs, request.track, classe, choice.idSpaw, choice.idTracado),
                       unsaved);
    return true;
  } catch (const RaceError& e) {
    // Only RaceError is reported here; any other exception goes on to the caller.
    err << "race: " << e.what() << "\n";
    return false;
  }
}
