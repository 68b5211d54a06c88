/*
 * Applies tuning and wheel models to a car and keeps the tuning in the preference store, under
 * keys made from the car's object name. Many setters change the live car alone, while the step
 * setters and a few others also write the store. LoadStats() sends stored values through the
 * setters and starts routines for the work that has to wait. SaveStats() writes live values back,
 * and ResetStats() applies a template and then saves.
 */
#include "kit/DRV_Customization.h"

#include "content/CarCatalogue.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_ChangableWheels.h"
#include "kit/DRV_SceneManager.h"
#include "kit/FittedWheel.h"
#include "kit/PrefsExtension.h"
#include "kit/WheelModel.h"
#include "progress/SaveKeys.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// Runs `change` on the car when there is one.
template <class F>
void OnCar(DRV_CarControllerV3* car, F&& change) {
  // A null car is logged by CheckVehicle() and the change is skipped, so the setters built on this
  // need no check of their own.
  if (DRV_Customization::CheckVehicle(car)) change(*car);
}

// The step rule shared by top speed, torque and brakes.
void Step(DRV_CarControllerV3& car, float& carValue, std::string_view suffix, float limit, float value) {
  const std::string key = DRV_Customization::Key(car, suffix);
  // Below the limit the value is a step, otherwise it only asks for a reload. With a limit of 50
  // and a car at 200, a value of 10 makes the figure 210 and stores it; a value of 300 adds
  // nothing and brings back the stored figure.
  if (value < limit) {  // 0 and negative values included
    carValue += value;
    Store().SetFloat(key, carValue);
  }
  // After a step this reads back what was just written. Without a step it is the whole effect, and
  // a key that does not exist sets the figure to 0, which is why ResetStats() fills missing keys
  // first.
  carValue = Store().GetFloat(key, 0.0F);
}

}  // namespace

DRV_Customization& DRV_Customization::Instance() {
  // The scene is searched before anything is created, so repeated calls share one component as
  // long as it can be found there.
  if (auto* found = engine::FindInScene<DRV_Customization>()) return *found;
  return engine::SceneObject::Create(std::string(kObjectName)).Add<DRV_Customization>();
}

bool DRV_Customization::CheckVehicle(const DRV_CarControllerV3* car) {
  if (car != nullptr) return true;
  engine::Log::Error("Vehicle is missing!");
  return false;
}

std::string DRV_Customization::Key(const DRV_CarControllerV3& car, std::string_view suffix) {
  // The suffix follows the name with no separator. Cars whose objects have the same name share
  // their stored tuning, and renaming an object cuts the car off from what was stored before.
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
  // SaveSuspensao() stores the offset and SaveStats() does not; LoadStats() brings it back late,
  // through setarOffset().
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
  // Changes the live car alone; the value reaches the store with the next SaveStats().
  OnCar(car, [&](DRV_CarControllerV3& c) { c.gearShiftingThreshold = threshold; });
}
void DRV_Customization::SetClutchThreshold(DRV_CarControllerV3* car, float seconds) {
  // The threshold lives in the car's clutchInertia field, which SaveStats() stores under the
  // clutching threshold suffix.
  OnCar(car, [&](DRV_CarControllerV3& c) { c.clutchInertia = seconds; });
}
void DRV_Customization::SetDrivetrainMode(DRV_CarControllerV3* car, DriveMode mode) {
  OnCar(car, [&](DRV_CarControllerV3& c) { c.driveMode = mode; });
}
void DRV_Customization::SetMass(DRV_CarControllerV3* car, float kg) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    // A car without a body is left as it is. SaveStats() does not write the mass; LoadStats()
    // reads it from an integer key of its own.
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
  // The value is relative while it is below kSpeedStepLimit: two calls with 5 raise the top speed
  // by 10, and a call with 0 just stores the present figure.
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
    // A ratio of 0 means "keep the car's own", yet the store is written either way. Loading a car
    // with no stored ratio therefore records the one it has.
    if (ratio != 0) c.finalRatio = ratio;
    Store().SetFloat(Key(c, SaveKeys::kFinalRatioSuffix), c.finalRatio);
  });
}

void DRV_Customization::DesinstalarFinalRatio(DRV_CarControllerV3* car, float ratio) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    // SetFinalRatio() has stored the resulting ratio by the time it is read back, so a ratio of 0
    // leaves the car with the one it had.
    SetFinalRatio(&c, ratio);
    c.finalRatio = Store().GetFloat(Key(c, SaveKeys::kFinalRatioSuffix), c.finalRatio);
  });
}

void DRV_Customization::SetGearShiftingDelay(DRV_CarControllerV3* car, float seconds) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    c.gearShiftingDelay = seconds;
    // Stored at once, since SaveStats() does not write this key.
    Store().SetFloat(Key(c, SaveKeys::kGearShiftingDelaySuffix), seconds);
  });
}

void DRV_Customization::SetEngineInertia(DRV_CarControllerV3* car, float value) {
  OnCar(car, [&](DRV_CarControllerV3& c) {
    if (value == 0) return;
    // Exactly one step up or down is added and stored; any other nonzero value replaces the live
    // inertia and is not stored. If the step were 0.1, a car at 0.4 given 0.1 would go to 0.5,
    // while 0.3 would set it to 0.3. The comparison is exact, so pass the constant itself rather
    // than a computed value.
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
    // One strength sets both helpers. LoadStats() falls back on the linear one, so with nothing
    // stored the angular strength takes the linear value.
    c.steerHelperLinearVelStrength = strength;
    c.steerHelperAngularVelStrength = strength;
    Store().SetFloat(Key(c, SaveKeys::kSHStrengthSuffix), strength);
  });
}

// ============================================================================
// [SECTION] wheels

DRV_Customization::WheelFitRules& DRV_Customization::wheelFitRules() {
  // The rules are held by the current engine rather than by this component. Their functions may be
  // unset, so test each one before calling it.
  return engine::Engine::current().Get<WheelFitRules>();
}

void DRV_Customization::ChangeWheels(DRV_CarControllerV3* car, const WheelModel* model, bool applyRadius) {
  if (!CheckVehicle(car)) return;
  // Checked before any wheel is touched, so a missing or empty model leaves the car with the
  // wheels it has.
  if (model == nullptr || model->empty()) {
    engine::Log::Error("[DRV_Customization] No wheel model to fit to " + car->sceneObject().name() + ".");
    return;
  }
  const WheelFitRules& rules = wheelFitRules();
  // Decided from the radii as they are, before the first wheel changes.
  std::optional<float> radius;
  // Without applyRadius or without the rule the radius stays empty, and the loop below then leaves
  // the colliders' radii alone.
  if (applyRadius && rules.chooseRadius) radius = rules.chooseRadius(*car);

  for (const auto& ref : car->wheels) {
    DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    if (engine::SceneObject* wheelModel = wheel->wheelModel.get()) {
      // Only the renderer is switched off. The object itself stays active, because its transform
      // is handed to Clone() for the new copy.
      if (auto* picture = wheelModel->Find<engine::Renderer>()) picture->setEnabled(false);
      for (engine::Transform* child : wheelModel->transform().children()) {
        engine::SceneObject& old = child->sceneObject();
        // Children are all hidden, but those without the FittedWheel mark are kept, inactive,
        // instead of being destroyed.
        old.setActive(false);
        // A wheel fitted before is hidden for good: it goes, so browsing the
        // shop does not pile up copies under the car.
        if (old.Find<FittedWheel>() != nullptr) engine::Destroy(old);
      }
      engine::SceneObject& copy = model->Clone(wheelModel->transform(), car->carIdentifierNuvem);
      // This mark is how the next call recognises the copy and removes it. A copy without it would
      // stay behind, hidden.
      copy.Add<FittedWheel>().modelName = model->name;
      // The correction runs before the mirroring below, so it sees the copy unmirrored. In the
      // other order, a rule that sets the scale would undo the flip.
      if (rules.correctCopy) rules.correctCopy(copy.transform(), wheelModel->transform());
      // Wheel models on the right side are the left ones mirrored.
      if (wheelModel->transform().localPosition.x > 0) copy.transform().localScale.x = -copy.transform().localScale.x;
    }
    // Outside the wheelModel check, so a collider with no model object still gets the chosen
    // radius.
    if (radius) wheel->radius = *radius;
  }
}

// ============================================================================
// [SECTION] stored tuning

namespace {

using K = SaveKeys;

DRV_WheelCollider* WheelAt(const DRV_CarControllerV3& car, std::size_t index) {
  // A car with fewer wheels than the index asks for and an empty reference both give nullptr, so
  // callers have to test the result.
  return index < car.wheels.size() ? car.wheels[index].get() : nullptr;
}
// The kit reads an axle's values from its left wheel.
constexpr std::size_t kFrontLeft = 0;
// Relies on car.wheels listing both front wheels before the rear ones.
constexpr std::size_t kRearLeft = 2;

// The field is a pointer to member, so one template serves camber, spring, damper and the rest:
// AxleValue(car, kRearLeft, &DRV_WheelCollider::spring) reads the spring of wheel 2. A missing
// wheel reads as 0.
template <class Field>
float AxleValue(const DRV_CarControllerV3& car, std::size_t wheel, Field field) {
  const DRV_WheelCollider* w = WheelAt(car, wheel);
  return w != nullptr ? w->*field : 0.0F;
}

// The type of the last argument picks the overload: 0.0F reads a float and false reads a bool,
// while a plain 0 would be ambiguous. Passing the live value as the fallback keeps a car's present
// setting when nothing is stored.
float StoredOr(const DRV_CarControllerV3& car, std::string_view suffix, float current) {
  return Store().GetFloat(DRV_Customization::Key(car, suffix), current);
}
bool StoredOr(const DRV_CarControllerV3& car, std::string_view suffix, bool current) {
  return PrefsExtension::GetBool(DRV_Customization::Key(car, suffix), current);
}
void Put(const DRV_CarControllerV3& car, std::string_view suffix, float value) {
  Store().SetFloat(DRV_Customization::Key(car, suffix), value);
}
void Put(const DRV_CarControllerV3& car, std::string_view suffix, bool value) {
  PrefsExtension::SetBool(DRV_Customization::Key(car, suffix), value);
}
int StoredInt(const DRV_CarControllerV3& car, std::string_view suffix) {
  // A missing key reads as 0. For the purchase flags in LoadStats() that means not bought; for a
  // stored wheel identifier it means the first position in the list.
  return Store().GetInt(DRV_Customization::Key(car, suffix), 0);
}

}  // namespace

const char* DRV_Customization::DriveModeName(DriveMode mode) {
  switch (mode) {
    case DriveMode::FWD:
      return "FWD";
    case DriveMode::RWD:
      return "RWD";
    case DriveMode::AWD:
      return "AWD";
    case DriveMode::BIASED:
      return "BIASED";
  }
  // The cases above return for each mode they name; this line answers for a value outside them,
  // such as one cast from an unknown number.
  return "FWD";
}

std::optional<DriveMode> DRV_Customization::LoadableDriveMode(std::string_view name) {
  if (name == "FWD") return DriveMode::FWD;
  if (name == "RWD") return DriveMode::RWD;
  if (name == "AWD") return DriveMode::AWD;
  // "BIASED" ends here too: DriveModeName() can write it, but loading it gives no mode and the car
  // keeps the one it has. The match is exact, so "awd" is refused as well.
  return std::nullopt;
}

// Axle values come from the left wheels. Offsets, mass, gear shifting delay, engine inertia and
// steering helper strength are not written here, so their stored values survive a save, and also a
// ResetStats().
void DRV_Customization::SaveStats(DRV_CarControllerV3* car) {
  if (!CheckVehicle(car)) return;
  const DRV_CarControllerV3& c = *car;
  Put(c, K::kFrontCamberSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::camber));
  Put(c, K::kRearCamberSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::camber));
  Put(c, K::kFrontSuspensionsDistanceSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::suspensionDistance));
  Put(c, K::kRearSuspensionsDistanceSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::suspensionDistance));
  Put(c, K::kFrontSuspensionsSpringSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::spring));
  Put(c, K::kRearSuspensionsSpringSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::spring));
  Put(c, K::kFrontSuspensionsDamperSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::damper));
  Put(c, K::kRearSuspensionsDamperSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::damper));
  Put(c, K::kMaximumSpeedSuffix, c.maxspeed);
  Put(c, K::kMaximumBrakeSuffix, c.brakeTorque);
  Put(c, K::kMaximumTorqueSuffix, c.maxEngineTorque);
  Put(c, K::kFinalRatioSuffix, c.finalRatio);
  // The name goes straight to SetString(), because Put() would convert a character pointer to
  // bool.
  Store().SetString(Key(c, K::kDrivetrainModeSuffix), DriveModeName(c.driveMode));
  Put(c, K::kGearShiftingThresholdSuffix, c.gearShiftingThreshold);
  Put(c, K::kClutchingThresholdSuffix, c.clutchInertia);
  Put(c, K::kCounterSteeringSuffix, c.counterSteering);
  // A car without headlights writes no colour, and LoadStats() looks for the key before it applies
  // one.
  if (c.hasHeadlights) PrefsExtension::SetColor(Key(c, K::kHeadlightsColorSuffix), c.headlightsColor);
  if (const DRV_WheelCollider* rearLeft = WheelAt(c, kRearLeft))
    PrefsExtension::SetColor(Key(c, K::kWheelsSmokeColorSuffix), rearLeft->smokeColor);
  Put(c, K::kABSSuffix, c.ABS);
  Put(c, K::kESPSuffix, c.ESP);
  Put(c, K::kTCSSuffix, c.TCS);
  Put(c, K::kSH2Suffix, c.steeringHelper);
  Put(c, K::kNOSSuffix, c.useNOS);
  Put(c, K::kTurboSuffix, c.useTurbo);
  Put(c, K::kExhaustFlameSuffix, c.useExhaustFlame);
  Put(c, K::kRevLimiterSuffix, c.useRevLimiter);
}

// Stores camber, offset and suspension distance and nothing else, so other live changes, such as
// springs or top speed, are not saved along with them.
void DRV_Customization::SaveSuspensao(DRV_CarControllerV3* car) {
  if (!CheckVehicle(car)) return;
  const DRV_CarControllerV3& c = *car;
  Put(c, K::kFrontCamberSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::camber));
  Put(c, K::kRearCamberSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::camber));
  Put(c, K::kFrontOffsetSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::offset));
  Put(c, K::kRearOffsetSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::offset));
  Put(c, K::kFrontSuspensionsDistanceSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::suspensionDistance));
  Put(c, K::kRearSuspensionsDistanceSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::suspensionDistance));
}

// Passes stored values through the public setters, so the step rules and the special meaning of 0
// apply here too. Where the fallback is the live value, a car that was never saved keeps its
// setup.
void DRV_Customization::LoadStats(DRV_CarControllerV3* car) {
  if (!CheckVehicle(car)) return;
  DRV_CarControllerV3& c = *car;
  SetFrontCambers(car, StoredOr(c, K::kFrontCamberSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::camber)));
  SetRearCambers(car, StoredOr(c, K::kRearCamberSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::camber)));
  DRV_Customization& instance = Instance();
  // The offsets are applied after a wait, so they are not yet in place when LoadStats() returns.
  instance.StartRoutine(instance.setarOffset(car));
  SetFrontSuspensionsDistances(car, StoredOr(c, K::kFrontSuspensionsDistanceSuffix,
                                             AxleValue(c, kFrontLeft, &DRV_WheelCollider::suspensionDistance)));
  SetRearSuspensionsDistances(car, StoredOr(c, K::kRearSuspensionsDistanceSuffix,
                                            AxleValue(c, kRearLeft, &DRV_WheelCollider::suspensionDistance)));
  SetFrontSuspensionsSpringForce(
      car, StoredOr(c, K::kFrontSuspensionsSpringSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::spring)));
  SetRearSuspensionsSpringForce(
      car, StoredOr(c, K::kRearSuspensionsSpringSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::spring)));
  SetFrontSuspensionsSpringDamper(
      car, StoredOr(c, K::kFrontSuspensionsDamperSuffix, AxleValue(c, kFrontLeft, &DRV_WheelCollider::damper)));
  SetRearSuspensionsSpringDamper(
      car, StoredOr(c, K::kRearSuspensionsDamperSuffix, AxleValue(c, kRearLeft, &DRV_WheelCollider::damper)));
  // 0 when absent: a step of nothing, which stores the car's own figure.
  SetMaximumSpeed(car, StoredOr(c, K::kMaximumSpeedSuffix, 0.0F));
  // A stored figure at or above the step limit is reloaded rather than added: with a limit of 50
  // and 240 stored, the car ends at 240, whatever it had before.
  SetMaximumBrake(car, StoredOr(c, K::kMaximumBrakeSuffix, 0.0F));
  SetMaximumTorque(car, StoredOr(c, K::kMaximumTorqueSuffix, 0.0F));
  SetFinalRatio(car, StoredOr(c, K::kFinalRatioSuffix, 0.0F));
  const auto currentMass = [&c] {
    const engine::Body* body = c.rigidbody();
    // The mass is handled as a whole number, so with nothing stored a body of 1350.6 is set to
    // 1350. The 0 for a missing body does no harm, since SetMass() skips such a car.
    return body != nullptr ? static_cast<int>(body->mass()) : 0;
  };
  SetMass(car, static_cast<float>(Store().GetInt(Key(c, K::kPesoCarSuffix), currentMass())));
  const std::string mode = Store().GetString(Key(c, K::kDrivetrainModeSuffix), DriveModeName(c.driveMode));
  const int kind = StoredInt(c, K::kIndexSelecionarRodaSuffix);
  // The stored kind chooses the list: 0 or 2 takes the custom wheels and 1 the original ones. The
  // purchase flag of that same list must be set too; with kind 1 and just the custom flag, no
  // wheel is changed.
  if (StoredInt(c, K::kRodaComprada2Suffix) != 0 && (kind == 0 || kind == 2)) {
    instance.StartRoutine(instance.trocarRoda(car));
  } else if (StoredInt(c, K::kRodaCompradaOriginalSuffix) != 0 && kind == 1) {
    instance.StartRoutine(instance.trocarRodaCompradaOriginal(car));
  }
  // A mode that cannot be loaded leaves the drive mode untouched.
  if (const std::optional<DriveMode> loadable = LoadableDriveMode(mode)) SetDrivetrainMode(car, *loadable);
  SetGearShiftingThreshold(car, StoredOr(c, K::kGearShiftingThresholdSuffix, c.gearShiftingThreshold));
  SetClutchThreshold(car, StoredOr(c, K::kClutchingThresholdSuffix, c.clutchInertia));
  SetGearShiftingDelay(car, StoredOr(c, K::kGearShiftingDelaySuffix, c.gearShiftingDelay));
  // The fallback of 0 makes SetEngineInertia() return at once, so a car with no stored inertia
  // keeps its own.
  SetEngineInertia(car, StoredOr(c, K::kEngineInertiaSuffix, 0.0F));
  SetCounterSteering(car, StoredOr(c, K::kCounterSteeringSuffix, c.counterSteering));
  SetABS(car, StoredOr(c, K::kABSSuffix, c.ABS));
  SetESP(car, StoredOr(c, K::kESPSuffix, c.ESP));
  SetTCS(car, StoredOr(c, K::kTCSSuffix, c.TCS));
  SetSH(car, StoredOr(c, K::kSH2Suffix, c.steeringHelper));
  SetSHStrength(car, StoredOr(c, K::kSHStrengthSuffix, c.steerHelperLinearVelStrength));
  // NOS, turbo and exhaust flame fall back to off, not to the car's present setting, so a car with
  // nothing stored loads without them.
  SetNOS(car, StoredOr(c, K::kNOSSuffix, false));
  SetTurbo(car, StoredOr(c, K::kTurboSuffix, false));
  SetUseExhaustFlame(car, StoredOr(c, K::kExhaustFlameSuffix, false));
  SetRevLimiter(car, StoredOr(c, K::kRevLimiterSuffix, c.useRevLimiter));
  // The colours have no fallback value to pass, so the key is tested first and a missing one
  // leaves the car's colour alone.
  if (Store().HasKey(Key(c, K::kWheelsSmokeColorSuffix)))
    SetSmokeColor(car, PrefsExtension::GetColor(Key(c, K::kWheelsSmokeColorSuffix)));
  if (Store().HasKey(Key(c, K::kHeadlightsColorSuffix)))
    SetHeadlightsColor(car, PrefsExtension::GetColor(Key(c, K::kHeadlightsColorSuffix)));
}

// Most template values go straight to the live car through the setters, and the closing save then
// replaces the stored ones. Top speed, brakes and torque follow the step rule instead.
void DRV_Customization::ResetStats(DRV_CarControllerV3* car, const CarTemplate& carTemplate) {
  if (!CheckVehicle(car)) return;
  DRV_CarControllerV3& c = *car;
  const auto axle = [&carTemplate](std::size_t wheel) {
    // A template with too few wheels gives a default CarWheel instead of a read past the end of
    // its list.
    return wheel < carTemplate.wheels.size() ? carTemplate.wheels[wheel] : CarWheel{};
  };
  const CarWheel front = axle(kFrontLeft);
  const CarWheel rear = axle(kRearLeft);
  SetFrontCambers(car, front.camber);
  SetRearCambers(car, rear.camber);
  SetFrontSuspensionsDistances(car, front.suspensionDistance);
  SetRearSuspensionsDistances(car, rear.suspensionDistance);
  SetFrontSuspensionsSpringForce(car, front.spring);
  SetRearSuspensionsSpringForce(car, rear.spring);
  SetFrontSuspensionsSpringDamper(car, front.damper);
  SetRearSuspensionsSpringDamper(car, rear.damper);
  // The template's figures are beyond the step limits, so the setters only
  // reload what is stored. A car whose figure was never stored keeps its own
  // instead of dropping to nothing.
  const VehicleTuning& t = carTemplate.tuning;
  const struct {
    std::string_view suffix;
    float current;
  } figures[] = {{K::kMaximumSpeedSuffix, c.maxspeed},
                 {K::kMaximumBrakeSuffix, c.brakeTorque},
                 {K::kMaximumTorqueSuffix, c.maxEngineTorque}};
  // This must run before the three step setters. A car at 240 with no stored speed gets 240
  // written here, and the reload then returns 240 instead of 0.
  for (const auto& figure : figures) {
    if (!Store().HasKey(Key(c, figure.suffix))) Put(c, figure.suffix, figure.current);
  }
  SetMaximumSpeed(car, t.maximumSpeed);
  SetMaximumBrake(car, t.brakeTorque);
  SetMaximumTorque(car, t.maximumTorque);
  SetFinalRatio(car, t.finalRatio);
  // Going through the name applies the same filter as loading: a template with BIASED leaves the
  // car's drive mode as it is.
  if (const std::optional<DriveMode> mode = LoadableDriveMode(DriveModeName(t.driveMode)))
    SetDrivetrainMode(car, *mode);
  SetGearShiftingThreshold(car, t.gearShiftingThreshold);
  SetClutchThreshold(car, t.clutchInertia);
  SetCounterSteering(car, t.counterSteering);
  SetABS(car, t.abs);
  SetESP(car, t.esp);
  SetTCS(car, t.tcs);
  SetSH(car, t.steeringHelper);
  SetNOS(car, t.nos);
  SetTurbo(car, t.turbo);
  SetUseExhaustFlame(car, carTemplate.exhaustFlame);
  SetRevLimiter(car, t.revLimiter);
  SetSmokeColor(car, engine::Color::white());
  SetHeadlightsColor(car, engine::Color::white());
  // Comes last because SaveStats() reads the live car; any earlier it would store values from
  // before the reset.
  SaveStats(car);
}

// The car is taken by value so that the reference lives in the coroutine across the sleep. The
// fallback offsets are read after the wait, so with nothing stored a change made meanwhile is
// kept.
engine::Routine DRV_Customization::setarOffset(engine::Ref<DRV_CarControllerV3> car) {
  co_await engine::Sleep{kWheelWait};
  DRV_CarControllerV3* c = car.get();
  if (c == nullptr) co_return;  // gone with its scene meanwhile
  SetFrontOffset(c, StoredOr(*c, K::kFrontOffsetSuffix, AxleValue(*c, kFrontLeft, &DRV_WheelCollider::offset)));
  SetRearOffset(c, StoredOr(*c, K::kRearOffsetSuffix, AxleValue(*c, kRearLeft, &DRV_WheelCollider::offset)));
}

engine::Routine DRV_Customization::trocarRoda(engine::Ref<DRV_CarControllerV3> car) {
  // Read before the wait, because the key belongs to the car being loaded and the player may be in
  // another one afterwards. An empty reference counts as identifier 0.
  const int identifier = car ? StoredInt(*car.get(), K::kSelectedRoda2Suffix) : 0;
  co_await engine::Sleep{kWheelWait};
  // The wheel goes on whichever car is the player's by now.
  DRV_CarControllerV3* player = DRV_SceneManager::Instance().player();
  if (player == nullptr) co_return;
  const DRV_ChangableWheels* catalogue = DRV_ChangableWheels::Instance();
  // A missing catalogue and an identifier outside the list both arrive as nullptr, which
  // ChangeWheels() logs before leaving the wheels alone.
  ChangeWheels(player, catalogue != nullptr ? catalogue->ModelAt(identifier) : nullptr, true);
}

engine::Routine DRV_Customization::trocarRodaCompradaOriginal(engine::Ref<DRV_CarControllerV3> car) {
  // As in trocarRoda(), the identifier comes from the loaded car and the wheel goes on the current
  // player's car.
  const int identifier = car ? StoredInt(*car.get(), K::kSelectedRodaOriginalSuffix) : 0;
  co_await engine::Sleep{kWheelWait};
  DRV_CarControllerV3* player = DRV_SceneManager::Instance().player();
  const WheelFitRules& rules = wheelFitRules();
  // Without the originalWheel rule there is nowhere to get a model from, so the routine ends with
  // no message.
  if (player == nullptr || !rules.originalWheel) co_return;
  // An unknown identifier is dropped here without an error, while trocarRoda() lets ChangeWheels()
  // log it.
  if (const WheelModel* model = rules.originalWheel(identifier)) ChangeWheels(player, model, true);
}
