/*
 * Reads the on-screen controls once a frame, packs them into one DRV_Inputs and writes that to
 * DRV_InputManager as the Touch source. Start loads the stored choices, copies steering and
 * gearbox into the shared DRV_Settings and shows the matching controls. Later gas, brake and
 * gearbox choices arrive through the setters, while a new steering scheme is noticed by Update
 * comparing the settings with appliedController_. A missing or inactive control reads as 0, so the
 * reading code need not know which variant is chosen.
 */
#include "kit/DRV_MobileButtons.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "kit/DRV_InputManager.h"
#include "kit/DRV_Settings.h"

namespace {

constexpr const char* kAceleradorKey = "SetAcelerador";
constexpr const char* kBrakeKey = "SetBrake";
constexpr const char* kTransmissionKey = "SetTransmission";
constexpr const char* kMobileControllerKey = "SetMobileController";

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

template <class T>
void Show(const engine::Ref<T>& control, bool shown) {
  if (T* c = control.get()) c->gameObject().SetActive(shown);
}

template <class T>
float InputOf(const engine::Ref<T>& control) {
  const T* c = control.get();
  return c != nullptr && c->isActiveAndEnabled() ? c->input() : 0.0F;
}

// Shows `first` and hides `second` when `showFirst`, the reverse otherwise.
template <class A, class B>
void ShowOneOf(const engine::Ref<A>& first, const engine::Ref<B>& second, bool showFirst) {
  Show(first, showFirst);
  Show(second, !showFirst);
}

// Presses of a gear button since the last look, at most one change a frame.
int NewPresses(const engine::Ref<DRV_UIController>& button, int& seen) {
  const DRV_UIController* b = button.get();
  if (b == nullptr) return 0;
  // The button's counter is compared with the last one seen, so a tap that began and ended between
  // two frames still counts. With seen at 3 and the counter at 5, this returns 1 and seen becomes
  // 5: the extra press is dropped, not queued for the next frame.
  const int fresh = b->pressCount() - seen;
  seen = b->pressCount();
  return fresh > 0 ? 1 : 0;
}

}  // namespace

void DRV_MobileButtons::SetAcelerador(int index) {
  if (index == 0 || index == 1) ShowOneOf(gasButton, gradualGasButton, index == 0);
  Store().SetInt(kAceleradorKey, index);
}

void DRV_MobileButtons::SetBrake(int index) {
  if (index == 0 || index == 1) ShowOneOf(brakeButton, gradualBrakeButton, index == 0);
  Store().SetInt(kBrakeKey, index);
}

void DRV_MobileButtons::SetTransmission(int index) {
  if (index == 0 || index == 1) {
    DRV_Settings::current().useAutomaticGear = index == 0;
    Show(gearUp, index == 1);
    Show(gearDown, index == 1);
  }
  Store().SetInt(kTransmissionKey, index);
}

void DRV_MobileButtons::Start() {
  engine::Prefs& prefs = Store();
  DRV_Settings& settings = DRV_Settings::current();
  // Each field's present value is the default, so an absent key leaves it unchanged.
  setAcelerador_ = prefs.GetInt(kAceleradorKey, setAcelerador_);
  setBrake_ = prefs.GetInt(kBrakeKey, setBrake_);
  setTransmission_ = prefs.GetInt(kTransmissionKey, setTransmission_);
  setMobileController_ = prefs.GetInt(kMobileControllerKey, setMobileController_);
  // Only 0 to 3 name a scheme. A stored 7, say, is not cast and the settings keep the scheme they
  // had. CheckController must follow, since it reads the scheme from the settings.
  if (setMobileController_ >= 0 && setMobileController_ <= 3) {
    settings.mobileController = static_cast<DRV_MobileController>(setMobileController_);
  }
  CheckController();

  // At start any stored choice other than 0 selects the second variant.
  ShowOneOf(gradualGasButton, gasButton, setAcelerador_ != 0);
  ShowOneOf(gradualBrakeButton, brakeButton, setBrake_ != 0);
  settings.useAutomaticGear = setTransmission_ == 0;
  Show(gearUp, setTransmission_ != 0);
  Show(gearDown, setTransmission_ != 0);

  // Starts from the buttons' present counts, so presses made before this point do not shift a gear
  // in the first Update.
  if (const DRV_UIController* b = gearUp.get()) gearUpPresses_ = b->pressCount();
  if (const DRV_UIController* b = gearDown.get()) gearDownPresses_ = b->pressCount();
}

void DRV_MobileButtons::CheckController() {
  const DRV_MobileController scheme = DRV_Settings::current().mobileController;
  // Remembered so that Update calls this again only after the scheme changes. Under Gyro all the
  // steering controls end up hidden.
  appliedController_ = static_cast<int>(scheme);
  const bool buttons = scheme == DRV_MobileController::TouchScreen;
  Show(leftButton, buttons);
  Show(rightButton, buttons);
  Show(steeringWheel, scheme == DRV_MobileController::SteeringWheel);
  Show(joystick, scheme == DRV_MobileController::Joystick);
  buttonSteer_ = 0;
}

float DRV_MobileButtons::Steering(float dt) {
  const DRV_Settings& settings = DRV_Settings::current();
  switch (settings.mobileController) {
    case DRV_MobileController::TouchScreen: {
      const float target = InputOf(rightButton) - InputOf(leftButton);
      const float step = settings.UIButtonSensitivity * dt;
      // Moves at a fixed rate and lands exactly on the target once it is within one step, which
      // stops the value swinging around it. At sensitivity 2 and a 0.02 s frame the step is 0.04,
      // so centre to full lock takes 25 frames, or half a second. Holding both buttons gives
      // target 0.
      if (std::fabs(target - buttonSteer_) <= step) {
        buttonSteer_ = target;
      } else {
        buttonSteer_ += target > buttonSteer_ ? step : -step;
      }
      return buttonSteer_;
    }
    case DRV_MobileController::Gyro:
      return DRV_InputManager::current().deviceTilt() * settings.gyroSensitivity;
    case DRV_MobileController::SteeringWheel:
      return InputOf(steeringWheel);
    case DRV_MobileController::Joystick: {
      const DRV_UIJoystick* stick = joystick.get();
      return stick != nullptr && stick->isActiveAndEnabled() ? stick->inputHorizontal() : 0.0F;
    }
  }
  return 0;
}

void DRV_MobileButtons::Update() {
  // Comes before the reads below, so this frame already steers by the new scheme's controls.
  if (static_cast<int>(DRV_Settings::current().mobileController) != appliedController_) CheckController();

  const float throttle = InputOf(gasButton) + InputOf(gradualGasButton);
  const float brake = InputOf(brakeButton) + InputOf(gradualBrakeButton);
  inputs_.SetInput(throttle, brake, Steering(engine::Time::deltaTime()), 0.0F, InputOf(handbrakeButton),
                   InputOf(NOSButton));
  const int up = NewPresses(gearUp, gearUpPresses_);
  const int down = NewPresses(gearDown, gearDownPresses_);
  // Up wins when both buttons were pressed in the same frame. Both counters were already brought
  // up to date above, so the losing down press does not surface a frame later.
  inputs_.gearInput = up > 0 ? kGearUp : (down > 0 ? kGearDown : 0);
  DRV_InputManager::current().Write(DRV_InputSource::Touch, inputs_);
}

void DRV_MobileButtons::OnDisable() {
  DRV_InputManager::current().Release(DRV_InputSource::Touch);
  inputs_ = DRV_Inputs{};
  buttonSteer_ = 0;
}
