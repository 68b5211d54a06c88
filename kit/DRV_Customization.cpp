#include "kit/DRV_Customization.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/FittedWheel.h"
#include "kit/WheelModel.h"
#include "progress/SaveKeys.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// Runs `change` on the car when there is one.
template <class F>
void OnCar(DRV_CarControllerV3* car, F&& change) {
  if (DRV_Customization::CheckVehicle(car)) change(*car);
}

// The step rule shared by top speed, torque and brakes.
void Step(DRV_CarControllerV3& car, float& carValue, std::string_view suffix, float limit, float value) {
  const std::string key = DRV_Customization::Key(car, suffix);
  if (value < limit) {  // 0 and negative values included
    carValue += value;
    Store().SetFloat(key, carValue);
  }
  carValue = Store().GetFloat(key, 0.0F);
}

}  // namespace

DRV_Customization& DRV_Customization::Instance() {
  if (auto* found = engine::FindInScene<DRV_Customization>()) return *found;
  return engine::SceneObject::Create(std::string(kObjectName)).Add<DRV_Customization>();
}

bool DRV_Customization::CheckVehicle(const DRV_CarControllerV3* car) {
  if (car != nullptr) return true;
  engine::Log::Error("Vehicle is missing!");
  return false;
}

std::string DRV_Customization::Key(const DRV_CarControllerV3& car, std::string_view suffix) {
  return car.sceneObject().name() + std::string(suffix);
}

// ============================================================================
// [SECTION] setters

void DRV_Customization::SetFrontCambers(DRV_CarControllerV3* car, float degrees) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetFrontCambers(degrees); });
}
void DRV_Customization::SetRearCambers(DRV_CarControllerV3* car, float degrees) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetRearCambers(degrees); });
}
void DRV_Customization::SetFrontOffset(DRV_CarControllerV3* car, float metres) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetFrontOffset(metres); });
}
void DRV_Customization::SetRearOffset(DRV_CarControllerV3* car, float metres) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetRearOffset(metres); });
}
void DRV_Customization::SetFrontSuspensionsDistances(DRV_CarControllerV3* car, float metres) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetFrontSuspensionsDistances(metres); });
}
void DRV_Customization::SetRearSuspensionsDistances(DRV_CarControllerV3* car, float metres) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetRearSuspensionsDistances(metres); });
}
void DRV_Customization::SetFrontSuspensionsSpringForce(DRV_CarControllerV3* car, float spring) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetFrontSuspensionsSpring(spring); });
}
void DRV_Customization::SetRearSuspensionsSpringForce(DRV_CarControllerV3* car, float spring) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetRearSuspensionsSpring(spring); });
}
void DRV_Customization::SetFrontSuspensionsSpringDamper(DRV_CarControllerV3* car, float damper) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetFrontSuspensionsDamper(damper); });
}
void DRV_Customization::SetRearSuspensionsSpringDamper(DRV_CarControllerV3* car, float damper) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetRearSuspensionsDamper(damper); });
}
void DRV_Customization::SetGearShiftingThreshold(DRV_CarControllerV3* car, float threshold) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.gearShiftingThreshold = threshold; });
}
void DRV_Customization::SetClutchThreshold(DRV_CarControllerV3* car, float seconds) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.clutchInertia = seconds; });
}
void DRV_Customization::SetDrivetrainMode(DRV_CarControllerV3* car, DriveMode mode) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.driveMode = mode; });
}
void DRV_Customization::SetMass(DRV_CarControllerV3* car, float kg) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    if (engine::Body* body = c.rigidbody()) body->setMass(kg);
  });
}
void DRV_Customization::SetCounterSteering(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.counterSteering = on; });
}
void DRV_Customization::SetABS(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.ABS = on; });
}
void DRV_Customization::SetESP(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.ESP = on; });
}
void DRV_Customization::SetTCS(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.TCS = on; });
}
void DRV_Customization::SetSH(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.steeringHelper = on; });
}
void DRV_Customization::SetNOS(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.useNOS = on; });
}
void DRV_Customization::SetTurbo(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.useTurbo = on; });
}
void DRV_Customization::SetUseExhaustFlame(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.useExhaustFlame = on; });
}
void DRV_Customization::SetRevLimiter(DRV_CarControllerV3* car, bool on) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.useRevLimiter = on; });
}
void DRV_Customization::SetSmokeColor(DRV_CarControllerV3* car, engine::Color color) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetSmokeColor(color); });
}
void DRV_Customization::SetHeadlightsColor(DRV_CarControllerV3* car, engine::Color color) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.SetHeadlightsColor(color); });
}

// ============================================================================
// [SECTION] step setters

void DRV_Customization::SetMaximumSpeed(DRV_CarControllerV3* car, float value) {
  OnCar(car,
        [&](DRV_CarControllerV3& c) { Step(c, c.maxspeed, SaveKeys::kMaximumSpeedSuffix, kSpeedStepLimit, value); });
}
void DRV_Customization::SetMaximumTorque(DRV_CarControllerV3* car, float value) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    Step(c, c.maxEngineTorque, SaveKeys::kMaximumTorqueSuffix, kTorqueStepLimit, value);
  });
}
void DRV_Customization::SetMaximumBrake(DRV_CarControllerV3* car, float value) {
  OnCar(car,
        [&](DRV_CarControllerV3& c) { Step(c, c.brakeTorque, SaveKeys::kMaximumBrakeSuffix, kBrakeStepLimit, value); });
}

void DRV_Customization::SetFinalRatio(DRV_CarControllerV3* car, float ratio) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    if (ratio != 0) c.finalRatio = ratio;
    Store().SetFloat(Key(c, SaveKeys::kFinalRatioSuffix), c.finalRatio);
  });
}

void DRV_Customization::DesinstalarFinalRatio(DRV_CarControllerV3* car, float ratio) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    SetFinalRatio(&c, ratio);
    c.finalRatio = Store().GetFloat(Key(c, SaveKeys::kFinalRatioSuffix), c.finalRatio);
  });
}

void DRV_Customization::SetGearShiftingDelay(DRV_CarControllerV3* car, float seconds) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    c.gearShiftingDelay = seconds;
    Store().SetFloat(Key(c, SaveKeys::kGearShiftingDelaySuffix), seconds);
  });
}

void DRV_Customization::SetEngineInertia(DRV_CarControllerV3* car, float value) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    if (value == 0) return;
    if (value == kEngineInertiaStep || value == -kEngineInertiaStep) {
      c.engineInertia += value;
      Store().SetFloat(Key(c, SaveKeys::kEngineInertiaSuffix), c.engineInertia);
      return;
    }
    c.engineInertia = value;
  });
}

void DRV_Customization::SetSHStrength(DRV_CarControllerV3* car, float strength) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    c.steerHelperLinearVelStrength = strength;
    c.steerHelperAngularVelStrength = strength;
    Store().SetFloat(Key(c, SaveKeys::kSHStrengthSuffix), strength);
  });
}

// ============================================================================
// [SECTION] wheels

DRV_Customization::WheelFitRules& DRV_Customization::wheelFitRules() {
  return engine::Engine::current().Get<WheelFitRules>();
}

void DRV_Customization::ChangeWheels(DRV_CarControllerV3* car, const WheelModel* model, bool applyRadius) {
  if (!CheckVehicle(car)) return;
  if (model == nullptr || model->empty()) {
    engine::Log::Error("[DRV_Customization] No wheel model to fit to " + car->sceneObject().name() + ".");
    return;
  }
  const WheelFitRules& rules = wheelFitRules();
  // Decided from the radii as they are, before the first wheel changes.
  std::optional<float> radius;
  if (applyRadius && rules.chooseRadius) radius = rules.chooseRadius(*car);

  for (const auto& ref : car->wheels) {
    DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    if (engine::SceneObject* wheelModel = wheel->wheelModel.get()) {
      if (auto* picture = wheelModel->Find<engine::Renderer>()) picture->setEnabled(false);
      for (engine::Transform* child : wheelModel->transform().children()) {
        engine::SceneObject& old = child->sceneObject();
        old.setActive(false);
        // A wheel fitted before is hidden for good: it goes, so browsing the
        // shop does not pile up copies under the car.
        if (old.Find<FittedWheel>() != nullptr) engine::Destroy(old);
      }
      engine::SceneObject& copy = model->Clone(wheelModel->transform(), car->carIdentifierNuvem);
      copy.Add<FittedWheel>().modelName = model->name;
      if (rules.correctCopy) rules.correctCopy(copy.transform(), wheelModel->transform());
      // Wheel models on the right side are the left ones mirrored.
      if (wheelModel->transform().localPosition.x > 0) copy.transform().localScale.x = -copy.transform().localScale.x;
    }
    if (radius) wheel->radius = *radius;
  }
}
