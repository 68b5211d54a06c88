#pragma once
// How fast a car can go at every point of a line: the corner speed
// v = sqrt(grip * g * R), limited by how hard the car accelerates out of a
// corner and brakes into the next one (a forward and a backward pass around
// the loop, sharing the tyre's grip between cornering and speeding up).

#include <vector>

#include "sim/TrackPath.h"

struct RacingLimits {
  double grip = 1.0;          // tyre friction coefficient used for corners
  double acceleration = 4.0;  // m/s² the car gains on a straight
  double braking = 8.0;       // m/s² the car sheds under braking
  double topSpeed = 70.0;     // m/s
};

class TrackSpeedProfile {
 public:
  static constexpr double kGravity = 9.81;

  TrackSpeedProfile() = default;
  [[nodiscard]] static TrackSpeedProfile Compute(const TrackPath& line, const RacingLimits& limits);

  [[nodiscard]] std::size_t size() const { return speed_.size(); }
  [[nodiscard]] double speed(std::size_t i) const { return speed_[i % speed_.size()]; }
  // Speed at arc length s of the line it was computed for (interpolated).
  [[nodiscard]] double speedAt(const TrackPath& line, double s) const;
  // Time to drive the loop once at the profile's speeds.
  [[nodiscard]] double lapTime(const TrackPath& line) const;
  [[nodiscard]] double minSpeed() const;
  [[nodiscard]] double maxSpeed() const;

 private:
  std::vector<double> speed_;
};
