#include "app/window/LapDelta.h"

#include <algorithm>
#include <cmath>

namespace {

// A clock that went back this much started a new lap.
constexpr float kLapRestart = 0.5F;
// Further than this in one frame is a jump (a reset to the track), not driving.
constexpr float kJump = 25.0F;

}  // namespace

void LapDelta::Update(float lapSeconds, bool running, engine::Vector3 carPosition, float raceBest) {
  if (tracking_ && lapSeconds < lastSeconds_ - kLapRestart) {
    // The line: a lap that set a new race best is the one to beat from now on.
    if (raceBest > 0 && raceBest != raceBest_ && lap_.size() >= 2) best_ = lap_;
    lap_.clear();
    distance_ = 0;
  }
  raceBest_ = raceBest;
  if (!running) {
    tracking_ = false;
    gap_.reset();
    return;
  }
  if (!tracking_) {
    tracking_ = true;
    lap_.clear();
    distance_ = 0;
  } else {
    const engine::Vector3 step = carPosition - last_;
    const float moved = std::sqrt(step.x * step.x + step.z * step.z);
    if (moved < kJump) distance_ += moved;
  }
  last_ = carPosition;
  lastSeconds_ = lapSeconds;
  if (lap_.empty() || distance_ - lap_.back().distance >= kSampleStep) lap_.push_back({distance_, lapSeconds});
  const std::optional<float> then = BestAt(distance_);
  gap_ = then ? std::optional<float>(lapSeconds - *then) : std::nullopt;
}

std::optional<float> LapDelta::BestAt(float distance) const {
  if (best_.size() < 2 || distance > best_.back().distance) return std::nullopt;
  const auto after = std::lower_bound(best_.begin(), best_.end(), distance,
                                      [](const Sample& s, float d) { return s.distance < d; });
  if (after == best_.begin()) return after->seconds;
  const Sample& b = *after;
  const Sample& a = *(after - 1);
  const float span = b.distance - a.distance;
  const float t = span > 0 ? (distance - a.distance) / span : 0;
  return a.seconds + (b.seconds - a.seconds) * t;
}
