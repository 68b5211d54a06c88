#pragma once
// Driving from the desktop: the keyboard and a game controller. The front end
// puts what is held down into `keys` before each frame; every frame this
// component turns it into the player's controls (the Desktop source of
// InputMixer).
//
//   arrows or W A S D   throttle, brake, steering
//   space               handbrake
//   shift / ctrl        gear up / gear down (one change per press)
//   N                   nitrous
//
// Keys are all-or-nothing, so steering by key moves the wheel towards full
// lock at `steerRate` and back to the centre at the faster `returnRate`, the
// way a driver's hands would; a stick outside its dead zone steers directly.

#include "engine/Component.h"
#include "kit/DRV_Inputs.h"

class KeyboardDriver : public engine::Component {
 public:
  struct Keys {
    bool up = false, down = false, left = false, right = false;  // arrows
    bool w = false, a = false, s = false, d = false;
    bool space = false;
    bool shift = false;
    bool ctrl = false;
    bool n = false;
    // Game controller: stick −1..1, triggers 0..1, buttons.
    float padSteer = 0;
    float padThrottle = 0;
    float padBrake = 0;
    bool padHandbrake = false;
    bool padBoost = false;
    bool padGearUp = false;
    bool padGearDown = false;

    friend bool operator==(const Keys&, const Keys&) = default;
  };

  Keys keys;
  float steerRate = 3.0F;     // steering travel per second towards a held key's side
  float returnRate = 6.0F;    // steering travel per second back towards the centre
  float padDeadZone = 0.12F;  // stick travel ignored around the centre

  void Tick() override;
  void Hidden() override;

  // The controls of the last frame, as written.
  [[nodiscard]] const DRV_Inputs& inputs() const { return inputs_; }

 private:
  [[nodiscard]] float SteerFromKeys(float target, float dt) const;

  DRV_Inputs inputs_;
  float keySteer_ = 0;
  bool gearUpHeld_ = false;
  bool gearDownHeld_ = false;
};
