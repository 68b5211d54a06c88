#pragma once
// The live gap to the best lap of this race: while a lap runs, how much
// sooner (negative) or later the car reaches the distance it has driven
// than it did on the race's best lap. The best lap is remembered as its time
// at every few metres driven; the lap that sets a new race best becomes the
// one to beat. Distance is what the car travelled since the line; a reset
// to the track (which makes the lap invalid anyway) is a jump, not counted.
//
//   LapDelta delta;
//   delta.Update(lapSeconds, timerRunning, car.position(), bestLapSeconds);  // every frame
//   if (auto gap = delta.gap()) show(*gap);

#include <optional>
#include <vector>

#include "engine/Math.h"

class LapDelta {
 public:
  // Samples of a lap are at least this far apart, metres.
  static constexpr float kSampleStep = 5.0F;

  // `lapSeconds`: the running lap's clock; `running`: the lap timer counts;
  // `raceBest`: the race's best valid lap in seconds, 0 while there is none.
  void Update(float lapSeconds, bool running, engine::Vector3 carPosition, float raceBest);
  // Seconds behind (positive) or ahead of the best lap at this distance;
  // nothing before a best lap exists or past its end.
  [[nodiscard]] std::optional<float> gap() const { return gap_; }
  [[nodiscard]] bool hasBestLap() const { return best_.size() >= 2; }

 private:
  struct Sample {
    float distance;
    float seconds;
  };
  [[nodiscard]] std::optional<float> BestAt(float distance) const;

  std::vector<Sample> lap_;
  std::vector<Sample> best_;
  float lastSeconds_ = 0;
  float distance_ = 0;
  float raceBest_ = 0;
  engine::Vector3 last_;
  bool tracking_ = false;
  std::optional<float> gap_;
};
