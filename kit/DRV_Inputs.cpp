/*
 * Clamps control values into the record. Each longer overload hands its shared values to a shorter
 * one and adds one field, so every path ends in the three-value form.
 */
#include "kit/DRV_Inputs.h"

#include <cmath>

#include "engine/Math.h"

namespace {

// Not-a-number is tested first because it compares false with both bounds, so clamping cannot be
// relied on to remove it.
float Unit(float v) { return std::isnan(v) ? 0.0F : engine::Clamp01(v); }
float Signed(float v) { return std::isnan(v) ? 0.0F : engine::Clamp(v, -1.0F, 1.0F); }

}  // namespace

void DRV_Inputs::SetInput(float throttle, float brake, float steer, float clutch, float handbrake, float boost) {
  SetInput(throttle, brake, steer, clutch, handbrake);
  boostInput = Unit(boost);
}

void DRV_Inputs::SetInput(float throttle, float brake, float steer, float clutch, float handbrake) {
  SetInput(throttle, brake, steer, handbrake);
  clutchInput = Unit(clutch);
}

void DRV_Inputs::SetInput(float throttle, float brake, float steer, float handbrake) {
  SetInput(throttle, brake, steer);
  handbrakeInput = Unit(handbrake);
}

void DRV_Inputs::SetInput(float throttle, float brake, float steer) {
  throttleInput = Unit(throttle);
  brakeInput = Unit(brake);
  steerInput = Signed(steer);
}
