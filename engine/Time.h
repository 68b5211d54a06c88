#pragma once
// The frame loop's clocks, read by game code from anywhere.

#include <cstdint>

#include "engine/Clock.h"

namespace engine {

class Time {
 public:
  // Scaled seconds since the engine started (the physics time inside a step).
  [[nodiscard]] static float now();
  // Scaled seconds of this frame; the fixed step inside a physics step.
  [[nodiscard]] static float delta();
  [[nodiscard]] static float realDelta();
  [[nodiscard]] static float realTime();
  [[nodiscard]] static float realTimeSinceStart();
  [[nodiscard]] static float scale();
  static void setScale(float scale);
  [[nodiscard]] static float physicsStep();
  static void setPhysicsStep(float seconds);
  [[nodiscard]] static std::int64_t frameCount();
  // The device's wall clock, UTC.
  [[nodiscard]] static WallTime utcNow();
  // Whole seconds since 1970-01-01 UTC on the device's wall clock.
  [[nodiscard]] static std::int64_t unixSeconds();
};

// What the engine keeps for Time.
struct TimeState {
  double now = 0;
  double realTime = 0;
  double physicsTime = 0;
  float delta = 0;
  float realDelta = 0;
  float scale = 1;
  float physicsStep = 0.02F;
  // A long stall (a breakpoint, a slow load) counts as at most this much.
  float maximumDelta = 1.0F / 3.0F;
  std::int64_t frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  double accumulator = 0;
};

}  // namespace engine
