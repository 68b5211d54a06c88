#pragma once
// The driver's controls as one plain record: what the touch controls, the
// keyboard, a game controller or the autopilot fill in and the car controller
// reads. Pedals, clutch, handbrake and nitrous run from 0 to 1, steering from
// −1 (full left) to 1 (full right).

// A request for one gear change, carried in `gearInput`.
inline constexpr int kGearUp = 1;
inline constexpr int kGearDown = -1;

struct DRV_Inputs {
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float clutchInput = 0;
  float handbrakeInput = 0;
  float boostInput = 0;
  // A pending gear change: kGearUp, kGearDown or 0 for none.
  int gearInput = 0;

  // Each overload sets the values it names and leaves the others as they
  // were. Values are clamped to their ranges; a value that is not a number
  // counts as 0, so a faulty source can never hold a pedal down.
  void SetInput(float throttle, float brake, float steer, float clutch, float handbrake, float boost);
  void SetInput(float throttle, float brake, float steer, float clutch, float handbrake);
  void SetInput(float throttle, float brake, float steer, float handbrake);
  void SetInput(float throttle, float brake, float steer);

  friend bool operator==(const DRV_Inputs&, const DRV_Inputs&) = default;
};
