#pragma once
// Where the frame loop gets its time from. The window uses the system clock;
// headless runs and tests a manual one, so every run is reproducible and a
// test can set the wall clock back.

#include <chrono>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since some fixed start.
  [[nodiscard]] virtual double monotonicSeconds() const = 0;
  // The device's wall clock, UTC. The player may set it back.
  [[nodiscard]] virtual WallTime utcNow() const = 0;
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] double monotonicSeconds() const override;
  [[nodiscard]] WallTime utcNow() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(WallTime start = std::chrono::system_clock::now()) : wall_(start) {}
  [[nodiscard]] double monotonicSeconds() const override { return monotonic_; }
  [[nodiscard]] WallTime utcNow() const override { return wall_; }

  // Moves both clocks forward.
  void Advance(double seconds);
  // Sets the wall clock alone, as a player changing the device's date would.
  void SetWallClock(WallTime t) { wall_ = t; }

 private:
  double monotonic_ = 0;
  WallTime wall_;
};

}  // namespace engine
