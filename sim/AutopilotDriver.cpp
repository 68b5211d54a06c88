#include "sim/AutopilotDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Within this much of the target speed the driver holds a light throttle
// instead of switching between the pedals.
constexpr double kSpeedBand = 0.5;
constexpr double kHoldThrottle = 0.15;

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

AutopilotDriver::AutopilotDriver(const TrackGeometry& geometry, std::size_t layout, int direction,
                                 AutopilotTuning tuning)
    : tuning_(tuning),
      line_(geometry.racingLine(layout, direction, tuning.edgeMargin)),
      profile_(TrackSpeedProfile::Compute(line_.path(), {.grip = tuning.grip,
                                                         .acceleration = tuning.acceleration,
                                                         .braking = tuning.brakingDecel,
                                                         .topSpeed = tuning.topSpeed})) {}

AutopilotCommand AutopilotDriver::drive(TrackVec position, double heading, double speed) {
  // A car state that is no longer finite (a simulation gone wrong) has no
  // place on the line to project (turning NaN into a grid cell is undefined):
  // the driver lets go and brakes, and looks for the line afresh once it can.
  if (!std::isfinite(position.x) || !std::isfinite(position.z) || !std::isfinite(heading) || !std::isfinite(speed)) {
    hint_.reset();
    return AutopilotCommand{.throttle = 0, .brake = 1, .steer = 0};
  }
  const TrackPath& path = line_.path();
  const TrackProjection here = hint_ ? path.project(position, *hint_) : path.project(position);
  hint_ = here.segment;
  progress_ = here.s;

  const double v = std::max(0.0, speed);
  targetSpeed_ = std::min(profile_.speedAt(path, here.s), profile_.speedAt(path, here.s + v * tuning_.reactionTime));

  AutopilotCommand command;
  command.steer = steeringFor(position, heading, v);
  const double error = targetSpeed_ - v;
  if (error > kSpeedBand) {
    command.throttle = std::clamp(kHoldThrottle + error * tuning_.throttleGain, 0.0, 1.0);
  } else if (error < -kSpeedBand) {
    command.brake = std::clamp(-error * tuning_.brakeGain, 0.0, 1.0);
  } else {
    command.throttle = kHoldThrottle;
  }
  return command;
}

double AutopilotDriver::steeringFor(TrackVec position, double heading, double speed) const {
  // Pure pursuit: the arc through the car that meets the line one look-ahead
  // further on; its curvature gives the wheel angle of a bicycle model.
  const double lookAhead = tuning_.lookAhead + tuning_.lookAheadTime * speed;
  const TrackVec target = line_.path().pointAt(progress_ + lookAhead);
  const TrackVec toTarget = target - position;
  const double distance = std::max(toTarget.length(), 1e-3);
  const double alpha = toRadians(WrapDegrees(toTarget.heading() - heading));
  // Facing away from the target (after a spin): turn round at full lock.
  if (std::cos(alpha) < 0) return alpha < 0 ? -1.0 : 1.0;
  const double curvature = 2.0 * std::sin(alpha) / distance;
  const double wheelAngle = std::atan(tuning_.wheelbase * curvature);
  return std::clamp(wheelAngle / toRadians(tuning_.maxSteerAngle), -1.0, 1.0);
}
