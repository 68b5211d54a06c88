#pragma once
// A driver that laps a layout on its own: pure-pursuit steering on the
// layout's racing line, looking further ahead the faster it goes, and
// throttle and brake against the line's speed profile. Pure logic: it reads
// the car's place, heading and speed and answers with pedal and wheel
// positions, the same numbers a player's controls produce.

#include <cstddef>
#include <optional>

#include "sim/TrackGeometry.h"
#include "sim/TrackRacingLine.h"
#include "sim/TrackSpeedProfile.h"
#include "sim/TrackVec.h"

struct AutopilotTuning {
  double grip = 1.0;            // tyre friction the driver counts on in corners
  double acceleration = 5.0;    // m/s² the driver plans on when speeding up
  double brakingDecel = 7.0;    // m/s² the driver counts on under braking
  double topSpeed = 80.0;       // m/s
  double lookAhead = 5.0;       // m: the shortest distance to the steering target
  double lookAheadTime = 0.35;  // s: the target moves further out by speed times this
  double wheelbase = 2.6;       // m
  double maxSteerAngle = 32.0;  // degrees of road-wheel angle at full lock
  double edgeMargin = 2.0;      // m the racing line keeps inside the asphalt edges
  double throttleGain = 0.5;    // throttle per m/s below the target speed
  double brakeGain = 0.4;       // brake per m/s above it
  double reactionTime = 0.25;   // s: the target speed is read this far ahead
};

struct AutopilotCommand {
  double throttle = 0;  // 0..1
  double brake = 0;     // 0..1
  double steer = 0;     // -1..1, positive turning right (towards +x when facing +z)
};

class AutopilotDriver {
 public:
  // `direction` 1 drives the layout's original direction, 2 the inverted one.
  AutopilotDriver(const TrackGeometry& geometry, std::size_t layout, int direction, AutopilotTuning tuning = {});

  // One decision. `heading` in degrees (0 facing +z, positive towards +x), `speed` in m/s.
  [[nodiscard]] AutopilotCommand drive(TrackVec position, double heading, double speed);

  [[nodiscard]] const TrackRacingLine& racingLine() const { return line_; }
  [[nodiscard]] const TrackSpeedProfile& profile() const { return profile_; }
  [[nodiscard]] const AutopilotTuning& tuning() const { return tuning_; }
  // Where the last decision found the car along the racing line, and the speed it aimed at.
  [[nodiscard]] double progress() const { return progress_; }
  [[nodiscard]] double targetSpeed() const { return targetSpeed_; }
  // Forgets where the car was (after the car has been moved).
  void reset() { hint_.reset(); }

 private:
  [[nodiscard]] double steeringFor(TrackVec position, double heading, double speed) const;

  AutopilotTuning tuning_;
  TrackRacingLine line_;
  TrackSpeedProfile profile_;
  std::optional<std::size_t> hint_;
  double progress_ = 0;
  double targetSpeed_ = 0;
};
