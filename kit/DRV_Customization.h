#pragma once
// The kit's customisation operations: every change the garage, the tuning
// store and the kit's own menus make to a car goes through here. All are
// class-wide and take the car's controller first; each begins by checking
// the car, and a missing car is logged as the error "Vehicle is missing!"
// and changes nothing.
//
// [SECTION] setters      plain values on the car (camber, suspension, aids, extras, colours)
// [SECTION] step setters top speed, torque and brakes changed in steps and stored
// [SECTION] wheels       fitting a wheel model to every wheel of a car
// [SECTION] stored tuning save, load and reset of a car's whole record
//
// Stored values live in the preference store under the car object's name
// followed by a fixed suffix ("Gol(Clone)_MaximumSpeed"); the suffixes are
// the constants below.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "sim/VehicleModel.h"

namespace engine {
class Transform;
}  // namespace engine

class DRV_CarControllerV3;
struct CarTemplate;
struct WheelModel;

class DRV_Customization : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "_DRVCustomization";
  // Below these a step setter's value is a step; from them on it only reloads.
  static constexpr float kSpeedStepLimit = 50;
  static constexpr float kTorqueStepLimit = 55;
  static constexpr float kBrakeStepLimit = 400;
  // The only engine-inertia changes that are stored.
  static constexpr float kEngineInertiaStep = 0.01F;

  // The scene's customisation component, or a new scene object named
  // "_DRVCustomization" carrying one (the routines that wait before fitting
  // stored wheels and offsets run on it).
  [[nodiscard]] static DRV_Customization& Instance();

  // False, with the error "Vehicle is missing!", when there is no car.
  static bool CheckVehicle(const DRV_CarControllerV3* car);
  // The key of a stored value of this car: its object name and the suffix.
  [[nodiscard]] static std::string Key(const DRV_CarControllerV3& car, std::string_view suffix);

  // ---- [SECTION] setters
  static void SetFrontCambers(DRV_CarControllerV3* car, float degrees);
  static void SetRearCambers(DRV_CarControllerV3* car, float degrees);
  static void SetFrontOffset(DRV_CarControllerV3* car, float metres);
  static void SetRearOffset(DRV_CarControllerV3* car, float metres);
  // A travel of 0 or less becomes the kit's minimum.
  static void SetFrontSuspensionsDistances(DRV_CarControllerV3* car, float metres);
  static void SetRearSuspensionsDistances(DRV_CarControllerV3* car, float metres);
  static void SetFrontSuspensionsSpringForce(DRV_CarControllerV3* car, float spring);
  static void SetRearSuspensionsSpringForce(DRV_CarControllerV3* car, float spring);
  static void SetFrontSuspensionsSpringDamper(DRV_CarControllerV3* car, float damper);
  static void SetRearSuspensionsSpringDamper(DRV_CarControllerV3* car, float damper);
  static void SetGearShiftingThreshold(DRV_CarControllerV3* car, float threshold);
  static void SetClutchThreshold(DRV_CarControllerV3* car, float seconds);
  static void SetDrivetrainMode(DRV_CarControllerV3* car, DriveMode mode);
  static void SetMass(DRV_CarControllerV3* car, float kg);
  static void SetCounterSteering(DRV_CarControllerV3* car, bool on);
  static void SetABS(DRV_CarControllerV3* car, bool on);
  static void SetESP(DRV_CarControllerV3* car, bool on);
  static void SetTCS(DRV_CarControllerV3* car, bool on);
  static void SetSH(DRV_CarControllerV3* car, bool on);
  static void SetNOS(DRV_CarControllerV3* car, bool on);
  static void SetTurbo(DRV_CarControllerV3* car, bool on);
  static void SetUseExhaustFlame(DRV_CarControllerV3* car, bool on);
  static void SetRevLimiter(DRV_CarControllerV3* car, bool on);
  static void SetSmokeColor(DRV_CarControllerV3* car, engine::Color color);
  static void SetHeadlightsColor(DRV_CarControllerV3* car, engine::Color color);

  // ---- [SECTION] step setters
  // Top speed (km/h), maximum engine torque and brake torque. A value of 0
  // or below the step limit (negative included) is a step: it is added to
  // the car's value and the result stored. Then, in every case, the car
  // takes the stored value (0 when nothing is stored), so the garage adds a
  // part's figure with a step, removes it with the negative step, and a
  // value at or above the limit only reloads what is stored.
  static void SetMaximumSpeed(DRV_CarControllerV3* car, float value);
  static void SetMaximumTorque(DRV_CarControllerV3* car, float value);
  static void SetMaximumBrake(DRV_CarControllerV3* car, float value);
  // The final drive ratio (0 keeps the car's), then stored.
  static void SetFinalRatio(DRV_CarControllerV3* car, float ratio);
  // The same, then the car takes the stored ratio back.
  static void DesinstalarFinalRatio(DRV_CarControllerV3* car, float ratio);
  static void SetGearShiftingDelay(DRV_CarControllerV3* car, float seconds);
  // Exactly +0.01 or −0.01 is a step, added and stored; 0 does nothing; any
  // other value becomes the engine inertia without being stored.
  static void SetEngineInertia(DRV_CarControllerV3* car, float value);
  // Both steering-helper strengths, then stored.
  static void SetSHStrength(DRV_CarControllerV3* car, float strength);

  // ---- [SECTION] wheels
  // What the game adds to fitting (its own wheel sizes and radii). Both may
  // be empty; one set of rules per run.
  struct WheelFitRules {
    // The new collider radius of every wheel, decided once before any wheel
    // changes; none leaves the radii as they are.
    std::function<std::optional<float>(const DRV_CarControllerV3& car)> chooseRadius;
    // Corrects the size of a fresh copy (its local scale) under a car's wheel model.
    std::function<void(engine::Transform& copy, const engine::Transform& wheelModel)> correctCopy;
    // The original wheel with this identifier, as the wheel shop sells it;
    // none (or nullptr) while there is no such shop, and then a stored
    // original wheel is not put back.
    std::function<const WheelModel*(int identifier)> originalWheel;
  };
  [[nodiscard]] static WheelFitRules& wheelFitRules();

  // Fits `model` to every wheel of the car, in the kit's order: the wheel
  // model's own picture is switched off and its children hidden (an earlier
  // fitted wheel is removed), a copy of `model` goes under it, the game's
  // size correction applies, a wheel on the right side is mirrored, and,
  // with `applyRadius`, the radius the game's rule chose is set.
  static void ChangeWheels(DRV_CarControllerV3* car, const WheelModel* model, bool applyRadius);

  // ---- [SECTION] stored tuning
  // The mode names stored under "_DrivetrainMode"; only the first three are
  // ever read back.
  [[nodiscard]] static const char* DriveModeName(DriveMode mode);
  [[nodiscard]] static std::optional<DriveMode> LoadableDriveMode(std::string_view name);

  // Stores the car's whole record but its offsets, gear-shift delay, engine
  // inertia, steering-helper strength and mass.
  static void SaveStats(DRV_CarControllerV3* car);
  // Stores camber, offset and travel of both axles.
  static void SaveSuspensao(DRV_CarControllerV3* car);
  // Puts the stored record on the car. The offsets and a bought wheel follow
  // 0.01 s later, by routines on Instance(). A car never saved stores its
  // own top speed, brake, torque and ratio on the way.
  static void LoadStats(DRV_CarControllerV3* car);
  // The template's factory tuning on the car, then saved. The top speed,
  // torque and brake upgrades stay; a car with none of them stored keeps
  // its own figures.
  static void ResetStats(DRV_CarControllerV3* car, const CarTemplate& carTemplate);

  // Routines started on Instance() by LoadStats.
  engine::Routine setarOffset(engine::Ref<DRV_CarControllerV3> car);
  engine::Routine trocarRoda(engine::Ref<DRV_CarControllerV3> car);
  engine::Routine trocarRodaCompradaOriginal(engine::Ref<DRV_CarControllerV3> car);
  // How long a loaded car waits for its offsets and its bought wheel.
  static constexpr float kWheelWait = 0.01F;
};
