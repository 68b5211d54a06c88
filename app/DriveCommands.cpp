/*
 * Parses the console's drive command and passes the result to the ConsoleDriver of the current
 * engine: fixed controls to hold, a car for the autopilot, or the order to let go. Values are
 * checked before anything is handed over, and a refusal leaves as a ConsoleError. The automatic
 * form resolves the scene to a track first, then finds the car, the chosen layout and start, and
 * last the circuit geometry those choices index into.
 */
#include "app/DriveCommands.h"

#include <fmt/format.h>

#include "app/ConsoleDriver.h"
#include "app/ConsoleError.h"
#include "app/ScriptConsole.h"
#include "content/CircuitCatalogue.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "progress/SaveKeys.h"
#include "racing/ControleSpaw.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

constexpr std::string_view kUsage = "drive auto [EDGE]|off|THROTTLE BRAKE STEER";

// Both bounds are accepted: with 0..1 a throttle of 1 passes, while 1.01 throws an error that
// carries the name in what.
float Axis(const ConsoleLine& line, std::size_t i, float min, float max, std::string_view what) {
  const float value = line.floatArgument(i);
  if (value < min || value > max) throw ConsoleError(fmt::format("{} {} is outside {}..{}", what, value, min, max));
  return value;
}

}  // namespace

DriveCommands::DriveCommands(ScriptConsole& console) : console_(console) {
  // The handler captures this, so the DriveCommands object must stay where it is for as long as
  // the console can run the command.
  console_.Add("drive", std::string(kUsage),
               "the autopilot drives the player's car, or these controls are held, or nobody drives",
               [this](const ConsoleLine& line, ScriptConsole::Output& /*out*/) {
                 if (line.argumentCount() >= 1 && line.argumentCount() <= 2 && line.argument(0) == "auto") {
                   std::optional<double> edge;
                   if (line.argumentCount() == 2) edge = Axis(line, 1, -3, 10, "edge margin");
                   DriveAuto(edge);
                 } else if (line.argumentCount() == 1 && line.argument(0) == "off") {
                   ConsoleDriver::Of(console_.engine()).Off();
                 } else if (line.argumentCount() == 3) {
                   DRV_Inputs inputs;
                   inputs.SetInput(Axis(line, 0, 0, 1, "throttle"), Axis(line, 1, 0, 1, "brake"),
                                   Axis(line, 2, -1, 1, "steering"));
                   (void)PlayersCar();
                   // Hold is given no car. The PlayersCar call before it is made only for its
                   // throw, so that a scene without a car to drive is refused before the controls
                   // are held.
                   ConsoleDriver::Of(console_.engine()).Hold(inputs);
                 } else {
                   throw ConsoleError("usage: " + std::string(kUsage));
                 }
               });
}

DRV_CarControllerV3& DriveCommands::PlayersCar() const {
  if (DRV_CarControllerV3* player = DRV_SceneManager::Instance().player(); player != nullptr && player->isLive()) {
    return *player;
  }
  // Without a live player in the scene manager, a scene search decides, and it must find exactly
  // one car: none or two both throw.
  const std::vector<DRV_CarControllerV3*> cars = console_.engine().FindAllInScene<DRV_CarControllerV3>();
  if (cars.empty()) throw ConsoleError("there is no car to drive here");
  if (cars.size() > 1) throw ConsoleError("there is more than one car here: drive works in a race");
  return *cars.front();
}

std::shared_ptr<const TrackGeometry> DriveCommands::Circuit(const std::string& trackKey) {
  // The one the race scene laid out: built once per race.
  std::string error;
  std::shared_ptr<const TrackGeometry> circuit = CircuitBuilder::Geometry(trackKey, &error);
  if (circuit == nullptr) throw ConsoleError("the circuit of " + trackKey + " cannot be read: " + error);
  return circuit;
}

void DriveCommands::DriveAuto(std::optional<double> edgeMargin) {
  engine::Engine& engine = console_.engine();
  const std::optional<TrackCatalogue> catalogue = TrackCatalogue::LoadDefault();
  // A catalogue that did not load and a scene it does not list both end as a null track, and so as
  // the same error.
  const TrackEntry* track =
      catalogue ? catalogue->FindByScene(engine.currentScene().buildIndex) : static_cast<const TrackEntry*>(nullptr);
  if (track == nullptr) throw ConsoleError("this scene is no race: the autopilot has no track to follow");
  DRV_CarControllerV3& car = PlayersCar();

  // The layout and start the race scene switched on; the stored choice when
  // the scene has no set-up component.
  int idTracado = engine.prefs().GetInt(SaveKeys::kIdTracado);
  int idSpaw = engine.prefs().GetInt(SaveKeys::kIdSpaw);
  // The set-up component replaces both stored numbers together, so layout and start come from the
  // same source.
  if (const ControleSpaw* setup = engine.FindInScene<ControleSpaw>(true)) {
    idTracado = setup->intTracado;
    idSpaw = setup->intSpawner;
  }
  const std::shared_ptr<const TrackGeometry> circuit = Circuit(track->key);
  // Anything but 2 or 3 means layout A, including a stored 0.
  const std::string letter = idTracado == 3 ? "C" : (idTracado == 2 ? "B" : "A");
  // Index 0 stands when no id matches: with layouts A and B, a stored 3 looks for C and ends on
  // the first layout.
  std::size_t layout = 0;
  for (std::size_t i = 0; i < circuit->layouts().size(); ++i) {
    if (circuit->layout(i).id == letter) layout = i;
  }
  // The start is narrowed to 1 or 2, so 0 or 3 is passed on as 1.
  if (!ConsoleDriver::Of(engine).HandOver(circuit, layout, idSpaw == 2 ? 2 : 1, edgeMargin, car)) {
    throw ConsoleError("the autopilot cannot take the wheel (the log says why)");
  }
}
