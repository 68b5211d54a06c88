#pragma once
// The touch driving controls: gas and brake (plain buttons, or pedals that
// give a graded input), steering in the way the settings choose (two
// buttons, tilting the device, an on-screen wheel or a joystick), handbrake,
// nitrous and, with the manual gearbox, the gear buttons. Every frame it
// writes the player's controls (the Touch source of InputMixer).
//
// The variants are the player's settings, stored under "SetAcelerador",
// "SetBrake", "SetTransmission" and "SetMobileController"; the touch controls
// read them when they start, and the settings screen changes them through
// SetAcelerador, SetBrake and SetTransmission (and the kit's settings record
// for the steering). Of each pair of gas and brake controls only one is shown.

#include "engine/Component.h"
#include "engine/Object.h"
#include "kit/DRV_Inputs.h"
#include "kit/TouchButton.h"
#include "kit/TouchJoystick.h"
#include "kit/TouchPedal.h"
#include "kit/TouchWheel.h"

class DRV_MobileButtons : public engine::Component {
 public:
  // The controls, set by the scene; any may be missing.
  engine::Ref<TouchButton> gasButton;
  engine::Ref<TouchButton> brakeButton;
  engine::Ref<TouchPedal> gradualGasButton;
  engine::Ref<TouchPedal> gradualBrakeButton;
  engine::Ref<TouchButton> leftButton;
  engine::Ref<TouchButton> rightButton;
  engine::Ref<TouchWheel> steeringWheel;
  engine::Ref<TouchJoystick> joystick;
  engine::Ref<TouchButton> handbrakeButton;
  engine::Ref<TouchButton> NOSButton;
  engine::Ref<TouchButton> gearUp;
  engine::Ref<TouchButton> gearDown;

  // 0 plain gas button, 1 gradual gas control; other values change nothing.
  // Stored under "SetAcelerador" in every case.
  void SetAcelerador(int index);
  // 0 plain brake button, 1 gradual brake control; stored under "SetBrake".
  void SetBrake(int index);
  // 0 automatic gearbox (gear buttons hidden), 1 manual (shown); stored
  // under "SetTransmission".
  void SetTransmission(int index);

  void Begin() override;
  void Tick() override;
  void Hidden() override;

  // The controls of the last frame, as written.
  [[nodiscard]] const DRV_Inputs& inputs() const { return inputs_; }

 private:
  // Shows the steering controls of the chosen scheme and hides the others.
  void CheckController();
  [[nodiscard]] float Steering(float dt);

  int setAcelerador_ = 0;
  int setBrake_ = 0;
  int setTransmission_ = 0;
  int setMobileController_ = 1;

  DRV_Inputs inputs_;
  float buttonSteer_ = 0;
  int appliedController_ = -1;  // the scheme the shown controls belong to
  int gearUpPresses_ = 0;
  int gearDownPresses_ = 0;
};
