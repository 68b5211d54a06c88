#include "kit/KeyboardDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "kit/InputMixer.h"

namespace {

float Held(bool key) { return key ? 1.0F : 0.0F; }

// Moves `value` towards `target` by at most `step`.
float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

float KeyboardDriver::SteerFromKeys(float target, float dt) const {
  // Heading back towards (or through) the centre uses the return rate until
  // the centre is passed, then the steering rate takes over.
  const bool towardsCentre = target == 0 || (keySteer_ != 0 && (target > 0) != (keySteer_ > 0));
  if (towardsCentre) {
    const float centred = MoveTowards(keySteer_, 0, returnRate * dt);
    if (target == 0 || centred != 0) return centred;
    const float spent = std::fabs(keySteer_) / returnRate;
    return MoveTowards(0, target, steerRate * std::max(0.0F, dt - spent));
  }
  return MoveTowards(keySteer_, target, steerRate * dt);
}

void KeyboardDriver::Tick() {
  const float dt = engine::Time::delta();
  const float keyTarget = Held(keys.right || keys.d) - Held(keys.left || keys.a);
  keySteer_ = SteerFromKeys(keyTarget, dt);
  const float steer = std::fabs(keys.padSteer) > padDeadZone ? keys.padSteer : keySteer_;

  inputs_.SetInput(std::max(Held(keys.up || keys.w), keys.padThrottle),
                   std::max(Held(keys.down || keys.s), keys.padBrake), steer, 0.0F,
                   Held(keys.space || keys.padHandbrake), Held(keys.n || keys.padBoost));

  // A change per press: only the frame a button goes down asks for one.
  const bool upHeld = keys.shift || keys.padGearUp;
  const bool downHeld = keys.ctrl || keys.padGearDown;
  inputs_.gearInput = (upHeld && !gearUpHeld_) ? kGearUp : ((downHeld && !gearDownHeld_) ? kGearDown : 0);
  gearUpHeld_ = upHeld;
  gearDownHeld_ = downHeld;

  InputMixer::current().Write(InputSource::Desktop, inputs_);
}

void KeyboardDriver::Hidden() {
  InputMixer::current().Release(InputSource::Desktop);
  keySteer_ = 0;
  inputs_ = DRV_Inputs{};
}
