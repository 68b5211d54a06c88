#pragma once
// Who holds the wheel of the player's car when the script console drives:
// either fixed controls, written every frame as the script input source, or
// the autopilot, which follows the racing line of the layout being raced and
// writes the autopilot input source. Both go through the same input record
// a player's touches fill, so the car cannot tell them apart.
//
// It lives on an object of the race scene: leaving the race ends it.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "kit/AutopilotDriver.h"
#include "kit/DRV_Inputs.h"
#include "kit/TrackGeometry.h"

class DRV_CarControllerV3;

class ConsoleDriver : public engine::Component {
 public:
  static constexpr const char* kObjectName = "_ConsoleDriver";

  // The scene's driver, made on a new object when there is none.
  static ConsoleDriver& Of(engine::Engine& engine);

  // Holds these controls until told otherwise.
  void Hold(const DRV_Inputs& inputs);
  // Hands the wheel to the autopilot on `track`'s layout `layout` (index into
  // its layouts) in `direction` (1 original, 2 inverted), driving `car`.
  void Autopilot(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction,
                 DRV_CarControllerV3& car);
  // Lets go of every control.
  void Off();
  [[nodiscard]] bool autopilotOn() const { return autopilot_ != nullptr; }

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  // What the autopilot counts on from this car: its grip, pull, brakes, top
  // speed, wheelbase and steering lock, a little below what the car can do,
  // as a careful driver would.
  [[nodiscard]] static AutopilotTuning TuningFor(const DRV_CarControllerV3& car);

 private:
  void Decide();

  std::optional<DRV_Inputs> held_;
  std::shared_ptr<const TrackGeometry> track_;
  std::unique_ptr<AutopilotDriver> autopilot_;
  engine::Ref<DRV_CarControllerV3> car_;
  DRV_Inputs decided_;
};
