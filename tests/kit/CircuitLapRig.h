#pragma once
// One car on a real circuit in a headless engine: the circuit laid by the
// kit's builder with one layout switched on, the car put on that layout's
// grid by the kit's spawner, the kit's autopilot at the wheel. Drives from
// the grid over the start/finish line (the clock starts), past the mid-lap
// checkpoint and over the line again, watching every wheel every physics
// step.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "kit/CircuitBuilder.h"
#include "sim/TrackGeometry.h"

class Autopilot;
class DRV_CarControllerV3;

inline constexpr float kLapStep = 0.02F;

struct LapOutcome {
  bool finished = false;  // over the line twice, the checkpoint between
  bool checkpointPassed = false;
  double lapSeconds = 0;          // from the first line crossing to the second
  int offTrackWheelSteps = 0;     // wheel-steps on the off-track ground during the lap
  std::string firstOffTrack;      // where and when it first happened
  engine::Vector3 finalPosition;  // of the car when the lap ended
  engine::Vector3 finalVelocity;
};

class CircuitLapRig {
 public:
  // `carIndex` is stored as the garage's selection; `tune` may change the
  // spawned car before the autopilot takes its measure.
  CircuitLapRig(const TrackGeometry& circuit, std::size_t layout, int direction, int carIndex,
                const std::function<void(DRV_CarControllerV3&)>& tune = {});
  ~CircuitLapRig();
  CircuitLapRig(const CircuitLapRig&) = delete;
  CircuitLapRig& operator=(const CircuitLapRig&) = delete;

  [[nodiscard]] engine::Engine& engine() { return engine_; }
  [[nodiscard]] const BuiltCircuit& circuit() const { return built_; }
  [[nodiscard]] DRV_CarControllerV3* car() const;
  [[nodiscard]] Autopilot& autopilot() const { return *autopilot_; }

  // Drives until the lap is done or `limitSeconds` have gone by.
  LapOutcome DriveLap(double limitSeconds = 400);

 private:
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  std::shared_ptr<const TrackGeometry> geometry_;
  std::size_t layout_;
  int direction_;
  BuiltCircuit built_;
  Autopilot* autopilot_ = nullptr;
};

// The spawner that starts a layout in a direction, as the race set-up picks it.
int SpawnerNumberFor(const TrackGeometry& circuit, std::size_t layout, int direction);
