/*
 * Turns the on-screen controls into one control record a frame and hands it to InputMixer as the
 * Touch source. Begin restores the stored choices, shows the matching controls and takes the gear
 * press counts as its starting point; Tick then reads pedals, steering and gear buttons and writes
 * the result. The steering scheme lives in KitSettings, and Tick compares it with
 * appliedController_, so a change made elsewhere takes effect on the next frame. Hidden gives the
 * Touch source back to the mixer.
 */
#include "kit/DRV_MobileButtons.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "kit/InputMixer.h"
#include "kit/KitSettings.h"
#include "progress/SaveKeys.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

template <class T>
void Show(const engine::Ref<T>& control, bool shown) {
  if (T* c = control.get()) c->sceneObject().setActive(shown);
}

// A missing control, or one that is not live, reads as 0, so Tick can add both controls of a pair
// without asking which is in use.
template <class T>
float InputOf(const engine::Ref<T>& control) {
  const T* c = control.get();
  return c != nullptr && c->isLive() ? c->input() : 0.0F;
}

// Shows `first` and hides `second` when `showFirst`, the reverse otherwise.
template <class A, class B>
void ShowOneOf(const engine::Ref<A>& first, const engine::Ref<B>& second, bool showFirst) {
  Show(first, showFirst);
  Show(second, !showFirst);
}

// Presses of a gear button since the last look, at most one change a frame.
int NewPresses(const engine::Ref<TouchButton>& button, int& seen) {
  const TouchButton* b = button.get();
  if (b == nullptr) return 0;
  // With seen at 3 and a count of 5, fresh is 2; seen moves to 5 and the two presses count as one
  // change.
  const int fresh = b->pressCount() - seen;
  seen = b->pressCount();
  return fresh > 0 ? 1 : 0;
}

}  // namespace

void DRV_MobileButtons::SetAcelerador(int index) {
  if (index == 0 || index == 1) ShowOneOf(gasButton, gradualGasButton, index == 0);
  Store().SetInt(SaveKeys::kSetAcelerador, index);
}

void DRV_MobileButtons::SetBrake(int index) {
  if (index == 0 || index == 1) ShowOneOf(brakeButton, gradualBrakeButton, index == 0);
  Store().SetInt(SaveKeys::kSetBrake, index);
}

void DRV_MobileButtons::SetTransmission(int index) {
  if (index == 0 || index == 1) {
    KitSettings::current().useAutomaticGear = index == 0;
    Show(gearUp, index == 1);
    Show(gearDown, index == 1);
  }
  Store().SetInt(SaveKeys::kSetTransmission, index);
}

void DRV_MobileButtons::Begin() {
  engine::Prefs& prefs = Store();
  KitSettings& settings = KitSettings::current();
  setAcelerador_ = prefs.GetInt(SaveKeys::kSetAcelerador, setAcelerador_);
  setBrake_ = prefs.GetInt(SaveKeys::kSetBrake, setBrake_);
  setTransmission_ = prefs.GetInt(SaveKeys::kSetTransmission, setTransmission_);
  setMobileController_ = prefs.GetInt(SaveKeys::kSetMobileController, setMobileController_);
  // The range is checked before the cast; a number outside 0 to 3 leaves the scheme in the
  // settings as it was.
  if (setMobileController_ >= 0 && setMobileController_ <= 3) {
    settings.mobileController = static_cast<TouchSteering>(setMobileController_);
  }
  // Has to follow the write to the settings above, because it reads the scheme from there.
  CheckController();

  // At start any stored choice other than 0 selects the second variant.
  ShowOneOf(gradualGasButton, gasButton, setAcelerador_ != 0);
  ShowOneOf(gradualBrakeButton, brakeButton, setBrake_ != 0);
  settings.useAutomaticGear = setTransmission_ == 0;
  Show(gearUp, setTransmission_ != 0);
  Show(gearDown, setTransmission_ != 0);

  // Presses counted up to here are taken as seen, so the first Tick does not change gear for them.
  if (const TouchButton* b = gearUp.get()) gearUpPresses_ = b->pressCount();
  if (const TouchButton* b = gearDown.get()) gearDownPresses_ = b->pressCount();
}

// Gyro matches none of the scheme tests, so it hides the buttons, the wheel and the joystick
// alike.
void DRV_MobileButtons::CheckController() {
  const TouchSteering scheme = KitSettings::current().mobileController;
  appliedController_ = static_cast<int>(scheme);
  const bool buttons = scheme == TouchSteering::TouchScreen;
  Show(leftButton, buttons);
  Show(rightButton, buttons);
  Show(steeringWheel, scheme == TouchSteering::SteeringWheel);
  Show(joystick, scheme == TouchSteering::Joystick);
  buttonSteer_ = 0;
}

float DRV_MobileButtons::Steering(float dt) {
  const KitSettings& settings = KitSettings::current();
  switch (settings.mobileController) {
    case TouchSteering::TouchScreen: {
      const float target = InputOf(rightButton) - InputOf(leftButton);
      const float step = settings.UIButtonSensitivity * dt;
      // Moves towards the target by at most one step and lands on it when closer than that. With a
      // sensitivity of 5 and a dt of 0.02 the step is 0.1: steering goes 0, 0.1, 0.2, and from
      // 0.95 it lands on 1 instead of overshooting to 1.05. Holding both buttons equally makes the
      // target 0.
      if (std::fabs(target - buttonSteer_) <= step) {
        buttonSteer_ = target;
      } else {
        buttonSteer_ += target > buttonSteer_ ? step : -step;
      }
      return buttonSteer_;
    }
    case TouchSteering::Gyro:
      // The product may leave the range −1 to 1; SetInput clamps it.
      return InputMixer::current().deviceTilt() * settings.gyroSensitivity;
    case TouchSteering::SteeringWheel:
      return InputOf(steeringWheel);
    case TouchSteering::Joystick: {
      const TouchJoystick* stick = joystick.get();
      return stick != nullptr && stick->isLive() ? stick->inputHorizontal() : 0.0F;
    }
  }
  return 0;
}

void DRV_MobileButtons::Tick() {
  if (static_cast<int>(KitSettings::current().mobileController) != appliedController_) CheckController();

  const float throttle = InputOf(gasButton) + InputOf(gradualGasButton);
  const float brake = InputOf(brakeButton) + InputOf(gradualBrakeButton);
  inputs_.SetInput(throttle, brake, Steering(engine::Time::delta()), 0.0F, InputOf(handbrakeButton),
                   InputOf(NOSButton));
  // Both buttons are looked at before choosing, so when both were pressed in one frame the upshift
  // wins and the downshift does not follow a frame later.
  const int up = NewPresses(gearUp, gearUpPresses_);
  const int down = NewPresses(gearDown, gearDownPresses_);
  // SetInput leaves gearInput alone, so it is set here every frame; without a new press it falls
  // back to 0 and one press gives one request.
  inputs_.gearInput = up > 0 ? kGearUp : (down > 0 ? kGearDown : 0);
  InputMixer::current().Write(InputSource::Touch, inputs_);
}

void DRV_MobileButtons::Hidden() {
  InputMixer::current().Release(InputSource::Touch);
  inputs_ = DRV_Inputs{};
  buttonSteer_ = 0;
}
