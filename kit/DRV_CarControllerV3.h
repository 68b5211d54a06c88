#pragma once
// The kit's car controller: every tuning value of a car, and the driving
// itself. Each physics step it reads the player's controls (when the car may
// be controlled), lets every wheel look up the ground under it, and runs the
// driving model on the car's Body; the wheels and the read-outs (speed,
// revs, gear, nitrous, turbo) then show what the model did.
//
// The tuning values are plain fields, copied into the model every step, so
// whatever changes them (the garage, the stored tuning, a test) takes effect
// at the next step. The mass is the Body's.
//
// Units: torques N·m, the top speed km/h, times seconds, inertia kg·m².

#include <memory>
#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "kit/DRV_Inputs.h"
#include "kit/DRV_WheelCollider.h"
#include "sim/VehicleModel.h"

namespace engine {
class Collider;
class Body;
}  // namespace engine

class DRV_CarControllerV3 : public engine::Component {
 public:
  // ---- engine
  float maxEngineTorque = 150;
  float engineInertia = 0.15F;
  bool useRevLimiter = true;
  // ---- speed and brakes
  float maxspeed = 180;
  float brakeTorque = 3000;
  // ---- gearbox
  float finalRatio = 3.8F;
  DriveMode driveMode = DriveMode::FWD;
  float gearShiftingThreshold = 0.85F;  // fraction of the red line where the automatic shifts up
  float clutchInertia = 0.3F;           // seconds the clutch takes to engage
  float gearShiftingDelay = 0.3F;
  // ---- driver aids
  bool ABS = true;
  bool ESP = false;
  bool TCS = false;
  bool steeringHelper = true;
  float steerHelperLinearVelStrength = 0.1F;
  float steerHelperAngularVelStrength = 0.1F;
  bool counterSteering = true;
  // ---- extras
  bool useNOS = false;
  bool useTurbo = false;
  bool useExhaustFlame = false;
  // ---- lights
  bool hasHeadlights = true;
  engine::Color headlightsColor = engine::Color::white();

  // ---- identity and state
  int carIdentifierNuvem = 0;
  bool canControl = true;
  bool engineRunning = true;
  // Set when the car's body enters a trigger named "colliderMiddle"; the lap
  // timer clears it when it counts a lap.
  bool isCollisionMiddle = false;
  // The wheels in the kit's order: front left, front right, rear left, rear right.
  std::vector<engine::Ref<DRV_WheelCollider>> wheels;

  // Class-wide events for the game's managers above the kit.
  // The player asked for a gear change (+1 up, −1 down), just before it starts.
  static engine::Event<DRV_CarControllerV3&, int> GearRequested;
  // A gear change started, by the automatic or the player.
  static engine::Event<DRV_CarControllerV3&> GearChangeStarted;
  // Every physics step: whether the nitrous fired in it.
  static engine::Event<DRV_CarControllerV3&, bool> NitrousStep;

  // A car built from a catalogue template: the body with its Body and
  // collider, four wheels with their colliders and models, and this
  // controller tuned as the template says. Named `name`, or the template's
  // name when empty.
  static DRV_CarControllerV3& Create(const CarTemplate& car, engine::Vector3 position, engine::Quaternion rotation,
                                     std::string name = {});
  // Tuning and driving model from a template (Create does it).
  void ApplyTemplate(const CarTemplate& car);

  // ---- the kit's setters
  void SetFrontCambers(float degrees);
  void SetRearCambers(float degrees);
  void SetFrontOffset(float metres);
  void SetRearOffset(float metres);
  void SetFrontSuspensionsDistances(float metres);  // 0 or less: the kit's minimum
  void SetRearSuspensionsDistances(float metres);
  void SetFrontSuspensionsSpring(float spring);
  void SetRearSuspensionsSpring(float spring);
  void SetFrontSuspensionsDamper(float damper);
  void SetRearSuspensionsDamper(float damper);
  void SetSmokeColor(engine::Color color);  // every wheel's tyre smoke
  void SetHeadlightsColor(engine::Color color);
  void SetNitrous(float units);  // refill or empty the bottle
  void StartEngine() { engineRunning = true; }
  void KillEngine() { engineRunning = false; }
  // The machinery at rest (engine idling, wheels still, first gear), as for
  // a car put back in the showroom; the Body's motion is the caller's.
  void ResetDriving();

  // ---- read-outs of the last physics step
  [[nodiscard]] float speed() const;  // km/h along the car, negative backwards
  [[nodiscard]] float engineRPM() const;
  [[nodiscard]] float minEngineRPM() const;
  [[nodiscard]] float maxEngineRPM() const;
  [[nodiscard]] int currentGear() const;  // −1 reverse, 0 neutral, 1.. forward
  [[nodiscard]] bool changingGear() const;
  [[nodiscard]] float NoS() const;  // nitrous units left, 0..100
  [[nodiscard]] bool nitrousFiring() const;
  [[nodiscard]] float turboBoost() const;  // 0..30
  [[nodiscard]] const DRV_Inputs& inputs() const { return inputs_; }
  [[nodiscard]] VehicleModel* model() const { return model_.get(); }
  [[nodiscard]] engine::Body* rigidbody() const;

  void Wake() override;
  void PhysicsStep() override;
  void TriggerEntered(engine::Collider& other) override;

 private:
  void EnsureModel();
  void CopyTuning();
  [[nodiscard]] DRV_Inputs ReadControls();
  template <class F>
  void ForAxle(bool front, F&& f);

  std::unique_ptr<VehicleModel> model_;
  DRV_Inputs inputs_;
  int shiftsSeen_ = 0;
  int stillSteps_ = 0;  // physics steps a parked car has stood still
  // A parked car slower than these (m/s, rad/s, its wheels too) for this
  // many physics steps in a row is at rest.
  static constexpr float kRestSpeed = 0.01F;
  static constexpr float kRestSpin = 0.01F;
  static constexpr int kStillStepsToSleep = 25;
  void SleepWhenParked(b2Body& body);
};
