/*
 * Steps a gearbox through timed shifts. Each Tick() either runs down the shift in progress or lets
 * the automatic or manual logic start a new one through StartShift(), and afterwards moves the
 * clutch towards its target. The shift timer doubles as the shifting state: while it is above
 * zero, no new decision is made.
 */
#include "sim/Gearbox.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr float kRadPerSecondToRpm = 60.0F / (2.0F * std::numbers::pi_v<float>);
// The automatic goes down a gear only when the engine would then turn at most
// this fraction of the shift-up speed: the gap keeps it from hunting.
constexpr float kDownshiftMargin = 0.8F;
// Reverse and first are chosen only this close to a standstill (m/s).
constexpr float kStandstill = 0.3F;
constexpr float kPedalPressed = 0.1F;
// Added to the clutch time and counted from the start of a shift: 0.6 s with the defaults, shift
// delay included.
constexpr float kSettleTime = 0.3F;

}  // namespace

Gearbox::Gearbox(std::vector<float> ratios, float reverseRatio)
    : ratios_(std::move(ratios)), reverseRatio_(std::fabs(reverseRatio)) {
  assert(!ratios_.empty() && "a gearbox needs at least one forward gear");
}

void Gearbox::Request(int direction) {
  // Only the sign of the latest request is kept, so two presses before a Tick() count as one. In
  // manual mode a press during a shift waits until it ends.
  if (direction != 0) pendingRequest_ = direction > 0 ? 1 : -1;
}

void Gearbox::Reset() {
  gear_ = targetGear_ = 1;
  shiftTimer_ = 0;
  sinceShift_ = kLongAgo;
  clutch_ = 1;
  pendingRequest_ = 0;
}

float Gearbox::GearRatio(int gear) const {
  if (gear == kReverse) return -reverseRatio_;
  if (gear < 1 || gear > gearCount()) return 0.0F;
  return ratios_[static_cast<std::size_t>(gear - 1)];
}

float Gearbox::TotalRatio(float finalRatio) const {
  if (shifting()) return 0.0F;
  return GearRatio(gear_) * finalRatio;
}

float Gearbox::InputRpm(int gear, const GearboxControl& control) const {
  // Takes any gear, so a shift can be judged before it is made. 100 rad/s in third (1.4) with a
  // final ratio of 3.8 gives 532 rad/s, about 5080 rpm.
  return std::fabs(control.drivenWheelSpeed * GearRatio(gear) * control.finalRatio) * kRadPerSecondToRpm;
}

void Gearbox::StartShift(int to, float delay) {
  if (to == gear_ && !shifting()) return;
  targetGear_ = to;
  // The floor keeps shifting() true even without a delay, so the gear always changes in Tick().
  shiftTimer_ = std::max(delay, 1e-4F);
  clutch_ = 0;
  sinceShift_ = 0;
  ++shiftsStarted_;
}

void Gearbox::DecideAutomatic(const GearboxControl& control) {
  const bool throttle = control.throttle > kPedalPressed;
  const bool brake = control.brake > kPedalPressed;
  const float upRpm = control.shiftThreshold * control.maxRpm;

  if (gear_ == kReverse || gear_ == kNeutral) {
    if (throttle && !brake && control.forwardSpeed > -kStandstill)
      StartShift(1, control.shiftDelay);
    else if (gear_ == kNeutral && brake && !throttle && control.forwardSpeed < kStandstill)
      StartShift(kReverse, control.shiftDelay);
    return;
  }
  // Comes before the settling wait, so reverse can follow a recent shift into first.
  if (gear_ == 1 && brake && !throttle && control.forwardSpeed < kStandstill && control.forwardSpeed > -kStandstill) {
    StartShift(kReverse, control.shiftDelay);
    return;
  }
  // Give the last shift time to engage and settle before judging the next one.
  if (sinceShift_ < control.clutchTime + kSettleTime) return;
  const float rpm = InputRpm(gear_, control);
  if (gear_ < gearCount() && throttle && rpm >= upRpm) {
    StartShift(gear_ + 1, control.shiftDelay);
    return;
  }
  // With the defaults the box shifts up at 5525 rpm, and second drops to about 3683 in third. It
  // returns only when second would turn at 4420 or less, which is about 2947 in third.
  if (gear_ > 1 && InputRpm(gear_ - 1, control) <= kDownshiftMargin * upRpm) StartShift(gear_ - 1, control.shiftDelay);
}

void Gearbox::DecideManual(const GearboxControl& control) {
  // The request is consumed even when refused below, so it cannot take effect later.
  const int request = std::exchange(pendingRequest_, 0);
  if (request == 0) return;
  const int from = targetGear_;
  const int to = std::clamp(from + request, static_cast<int>(kReverse), gearCount());
  if (to == from) return;
  if (to == kReverse && control.forwardSpeed > kStandstill) return;
  // Third at 5000 rpm would put second at 7500, above a 6500 red line, so that downshift is
  // refused.
  if (to >= 1 && request < 0 && InputRpm(to, control) > control.maxRpm) return;
  StartShift(to, to == kNeutral ? 0.0F : control.shiftDelay);
}

void Gearbox::Tick(const GearboxControl& control, float dt) {
  sinceShift_ = std::min(sinceShift_ + dt, kLongAgo);
  if (shifting()) {
    shiftTimer_ -= dt;
    if (shiftTimer_ <= 0) {
      shiftTimer_ = 0;
      gear_ = targetGear_;
    }
  } else if (control.automatic) {
    // Dropped so that a press made in automatic mode does not act after a switch to manual.
    pendingRequest_ = 0;
    DecideAutomatic(control);
  } else {
    DecideManual(control);
  }

  // Worked out after the decision, so a shift started in this step opens the clutch in the same
  // step.
  const float target = (shifting() || gear_ == kNeutral) ? 0.0F : std::clamp(1.0F - control.clutchPedal, 0.0F, 1.0F);
  if (target < clutch_) {
    clutch_ = target;  // a clutch opens at once
  } else if (target > clutch_) {
    clutch_ = std::min(target, clutch_ + dt / std::max(control.clutchTime, 1e-3F));
  }
}
