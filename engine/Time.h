#pragma once
// The frame loop's clocks, read by game code from anywhere.

#include <cstdint>

#include "engine/Clock.h"

namespace engine {

class Time {
 public:
  // Scaled seconds since the engine started (the physics time inside a step).
  [[nodiscard]] static float time();
  // Scaled seconds of this frame; the fixed step inside a physics step.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float unscaledTime();
  [[nodiscard]] static float realtimeSinceStartup();
  [[nodiscard]] static float timeScale();
  static void setTimeScale(float scale);
  [[nodiscard]] static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  [[nodiscard]] static std::int64_t frameCount();
  // The device's wall clock, UTC.
  [[nodiscard]] static WallTime utcNow();
  // Whole seconds since 1970-01-01 UTC on the device's wall clock.
  [[nodiscard]] static std::int64_t unixSeconds();
};

// What the engine keeps for Time.
struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02F;
  // A long stall (a breakpoint, a slow load) counts as at most this much.
  float maximumDeltaTime = 1.0F / 3.0F;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  double accumulator = 0;
};

}  // namespace engine
