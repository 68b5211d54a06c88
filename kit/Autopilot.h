#pragma once
// The kit's autopilot: drives a car round a layout of a circuit in one
// direction, on the layout's racing line, through the same input record a
// player's touches fill (the Autopilot source of InputMixer), so the
// car cannot tell the autopilot from a player.
//
// The driver is set up from the car's own figures when it takes the wheel
// (grip, pull, brakes, top speed, wheelbase, steering lock), a little below
// what the car can do, so a slow car and a fast one both lap cleanly; after
// a car's tuning changes, Drive() again to set the driver up anew.
//
// It decides once per physics step and keeps its record live every frame;
// switched off, disabled or destroyed, it lets go of every control.

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "kit/DRV_Inputs.h"
#include "sim/AutopilotDriver.h"
#include "sim/TrackGeometry.h"

class DRV_CarControllerV3;

class Autopilot : public engine::Component {
 public:
  // The car to drive; empty drives the player's car (DRV_SceneManager).
  engine::Ref<DRV_CarControllerV3> car;
  // How far (m) the racing line keeps inside the asphalt's edges, when set;
  // otherwise the driver's own margin. Below 0 the line runs over the
  // corners' curbs.
  std::optional<double> edgeMargin;

  // Takes the wheel on `track`'s layout `layout` (index into its layouts) in
  // `direction` (1 original, 2 inverted). False, with an error logged and
  // the autopilot off, when there is no car or no such layout.
  bool Drive(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction);
  // Lets go of every control.
  void Off();
  [[nodiscard]] bool driving() const { return driver_ != nullptr; }
  // The car being driven, or nullptr.
  [[nodiscard]] DRV_CarControllerV3* drivenCar() const { return driven_.get(); }
  // The driver at the wheel, or nullptr when off.
  [[nodiscard]] const AutopilotDriver* driver() const { return driver_.get(); }
  // The controls of the last decision.
  [[nodiscard]] const DRV_Inputs& decided() const { return decided_; }

  // What the driver counts on from this car.
  [[nodiscard]] static AutopilotTuning TuningFor(const DRV_CarControllerV3& car);

  void PhysicsStep() override;
  void Tick() override;
  void Hidden() override;

 private:
  // Whether there is a car to drive; a car gone switches the autopilot off.
  bool CarStillThere();
  void Decide(DRV_CarControllerV3& driven);

  std::shared_ptr<const TrackGeometry> track_;
  std::unique_ptr<AutopilotDriver> driver_;
  engine::Ref<DRV_CarControllerV3> driven_;
  DRV_Inputs decided_;
};
