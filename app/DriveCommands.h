#pragma once
// The console's `drive` command on the player's car in a race:
//   drive auto                     the autopilot follows the racing line of the
//                                  layout and direction being raced
//   drive THROTTLE BRAKE STEER     holds these controls (0..1, 0..1, -1..1)
//   drive off                      lets go
// The controls go through the same input record as a player's touches.

#include <memory>
#include <optional>
#include <string>

#include "sim/TrackGeometry.h"

class ScriptConsole;
class DRV_CarControllerV3;

class DriveCommands {
 public:
  explicit DriveCommands(ScriptConsole& console);

 private:
  void DriveAuto(std::optional<double> edgeMargin);
  // The kit's player's car, or else the one car of the scene.
  [[nodiscard]] DRV_CarControllerV3& PlayersCar() const;
  // The circuit of a track key, the one the race scene laid out.
  [[nodiscard]] static std::shared_ptr<const TrackGeometry> Circuit(const std::string& trackKey);

  ScriptConsole& console_;
};
