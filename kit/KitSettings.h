#pragma once
// The kit's shared settings record: one per run, read by the car controller,
// the touch controls, the speedometer and the dealership's torque figure,
// written by the settings screen. It lives as long as the engine, so a choice
// made in the menu still holds in the race scene.

#include <string>

enum class SpeedUnits { KMH = 0, MPH = 1 };
enum class TorqueUnits { kgfm = 0, nm = 1 };
enum class TouchSteering { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

struct KitSettings {
  // Speed shown on the speedometer.
  SpeedUnits units = SpeedUnits::KMH;
  // Torque shown in the garage: kgf·m, or newton-metres as ten times the kgf·m figure.
  TorqueUnits torqueunits = TorqueUnits::kgfm;
  // How the touch controls steer.
  TouchSteering mobileController = TouchSteering::Gyro;
  // Steering by buttons: how many full steering travels (centre to full
  // lock) the wheel makes per second while a button is held.
  float UIButtonSensitivity = 2.0F;
  // Tilt steering: full lock is reached at a sideways tilt of 1 / gyroSensitivity g.
  float gyroSensitivity = 2.0F;
  // The gearbox shifts on its own; off, the player shifts with the gear buttons.
  bool useAutomaticGear = true;

  // This run's settings (one per engine).
  [[nodiscard]] static KitSettings& current();

  // A speed in km/h in the chosen unit, and the unit's label ("km/h", "mph").
  [[nodiscard]] float SpeedInUnits(float kmh) const;
  [[nodiscard]] const char* SpeedUnitLabel() const;
  // A torque in kgf·m as the garage prints it: "40 Kgfm", or "400 Nm".
  [[nodiscard]] std::string TorqueText(float kgfm) const;
};
