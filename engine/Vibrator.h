#pragma once
// The phone's vibrator: one fixed-length vibration per call. Headless it
// only records the calls; the desktop front end sets `onVibrate` to rumble a
// game controller. The game never knows which.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

class Vibrator {
 public:
  struct Vibration {
    double realTime = 0;  // seconds since the engine started, unscaled
    std::int64_t frame = 0;
  };
  // Only the most recent calls are kept; the count covers all of them.
  static constexpr std::size_t kKeptVibrations = 512;

  // This run's vibrator (one per engine).
  [[nodiscard]] static Vibrator& current();

  static void Vibrate();

  [[nodiscard]] std::size_t vibrationCount() const { return count_; }
  [[nodiscard]] const std::deque<Vibration>& recentVibrations() const { return recent_; }

  // Called after each vibration is recorded.
  std::function<void()> onVibrate;

 private:
  std::deque<Vibration> recent_;
  std::size_t count_ = 0;
};

}  // namespace engine
