/*
 * Builds cars and runs their physics step. The public fields and the wheel colliders hold the
 * settings, while model_ holds the motion; PhysicsStep copies the first into the second, gathers
 * controls and ground contacts, steps the model, then hands the resulting wheel states back and
 * raises the events. The model is made by ApplyTemplate for catalogue cars, or by EnsureModel for
 * cars assembled in a scene. Wheels are matched by index throughout, so the order of `wheels`
 * decides which are front and which are rear.
 */
#include "kit/DRV_CarControllerV3.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kit/CarLook.h"
#include "kit/DRV_HoodCamera.h"
#include "kit/InputMixer.h"
#include "kit/KitSettings.h"
#include "kit/TurboSound.h"

engine::Event<DRV_CarControllerV3&, int> DRV_CarControllerV3::GearRequested;
engine::Event<DRV_CarControllerV3&> DRV_CarControllerV3::GearChangeStarted;
engine::Event<DRV_CarControllerV3&, bool> DRV_CarControllerV3::NitrousStep;

namespace {

// The order matters: indexes 0 and 1 count as the front axle, 2 and 3 as the rear.
constexpr const char* kWheelNames[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};

// A car built in a scene without a template: the model is made from its wheels.
VehicleSpec SpecFromWheels(const std::vector<engine::Ref<DRV_WheelCollider>>& wheels) {
  VehicleSpec setup;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const DRV_WheelCollider* w = wheels[i].get();
    if (w == nullptr) continue;
    const engine::Vector3 at = w->transform().localPosition;
    // Front or rear comes from the index and not from the wheel's z position.
    setup.wheels.push_back(WheelSpec{.x = at.x, .z = at.z, .radius = w->radius, .front = i < 2});
  }
  return setup;
}

}  // namespace

// ============================================================================
// [SECTION] building a car

DRV_CarControllerV3& DRV_CarControllerV3::Create(const CarTemplate& car, engine::Vector3 position,
                                                 engine::Quaternion rotation, std::string name) {
  engine::SceneObject& root = engine::SceneObject::Create(name.empty() ? car.name : std::move(name));
  root.transform().SetPose(position, rotation);

  engine::BoxCollider& body = root.Add<engine::BoxCollider>();
  body.setSize(car.bodySize);
  // Raising the centre by half the height stands the box on the car's origin: a body 1.4 m high
  // spans 0 to 1.4.
  body.setCenter({0, car.bodySize.y / 2, 0});
  engine::Body& rigidbody = root.Add<engine::Body>();
  rigidbody.setMass(car.tuning.mass);
  rigidbody.setAngularDamping(0);

  // The controller is added while the car has no wheel objects yet, and the loop below fills its
  // list. Wake searches for wheels only when that list is empty, so no wheel is entered twice.
  DRV_CarControllerV3& controller = root.Add<DRV_CarControllerV3>();
  // Template wheels beyond the four names are ignored.
  for (std::size_t i = 0; i < car.wheels.size() && i < std::size(kWheelNames); ++i) {
    const CarWheel& setup = car.wheels[i];
    engine::SceneObject& wheelObject = engine::SceneObject::Create(kWheelNames[i], &root.transform());
    wheelObject.transform().localPosition = setup.position;
    DRV_WheelCollider& wheel = wheelObject.Add<DRV_WheelCollider>();
    wheel.radius = setup.radius;
    wheel.suspensionDistance = setup.suspensionDistance;
    wheel.spring = setup.spring;
    wheel.damper = setup.damper;
    wheel.camber = setup.camber;
    wheel.offset = setup.offset;
    wheel.smokeColor = car.colours.tyreSmoke;
    // The visible wheel hangs from the car's root beside its collider object, so the model's scale
    // does not reach the collider's transform.
    engine::SceneObject& model = engine::SceneObject::Create(std::string(kWheelNames[i]) + "Model", &root.transform());
    model.transform().localPosition = setup.position;
    model.transform().localScale = {setup.modelScale, setup.modelScale, setup.modelScale};
    wheel.wheelModel = &model;
    controller.wheels.emplace_back(&wheel);
  }
  // Needs the Body and the wheels in place: it sets the mass on the one and reads the radii of the
  // others.
  controller.ApplyTemplate(car);
  DRV_HoodCamera::Mount(root, &rigidbody);
  root.Add<TurboSound>();
  CarLook::Dress(controller, car);
  return controller;
}

// Fills the tuning fields and replaces the driving model with a new one, so the old model's motion
// goes with it. PhysicsStep attaches the new model to the physics body.
void DRV_CarControllerV3::ApplyTemplate(const CarTemplate& car) {
  const VehicleTuning& t = car.tuning;
  maxEngineTorque = t.maximumTorque;
  engineInertia = t.engineInertia;
  useRevLimiter = t.revLimiter;
  maxspeed = t.maximumSpeed;
  brakeTorque = t.brakeTorque;
  finalRatio = t.finalRatio;
  driveMode = t.driveMode;
  gearShiftingThreshold = t.gearShiftingThreshold;
  clutchInertia = t.clutchInertia;
  gearShiftingDelay = t.gearShiftingDelay;
  ABS = t.abs;
  ESP = t.esp;
  TCS = t.tcs;
  steeringHelper = t.steeringHelper;
  steerHelperLinearVelStrength = t.steeringHelperLinearStrength;
  steerHelperAngularVelStrength = t.steeringHelperAngularStrength;
  counterSteering = t.counterSteering;
  useNOS = t.nos;
  useTurbo = t.turbo;
  useExhaustFlame = car.exhaustFlame;
  headlightsColor = car.colours.headlights;
  carIdentifierNuvem = car.carIdentifierNuvem;
  // The mass has no field here. It is stored on the Body, from which CopyTuning reads it back on
  // each step that runs.
  if (engine::Body* body = rigidbody()) body->setMass(t.mass);

  VehicleSpec setup = car.vehicle;
  // The wheels' own radii are the ones that count (the wheel shop changes them).
  for (std::size_t i = 0; i < setup.wheels.size() && i < wheels.size(); ++i) {
    if (const DRV_WheelCollider* w = wheels[i].get()) setup.wheels[i].radius = w->radius;
  }
  model_ = std::make_unique<VehicleModel>(std::move(setup), t);
  // The count refers to the gearbox of the model just replaced. A stale number that differed from
  // the new gearbox's would raise GearChangeStarted without a shift.
  shiftsSeen_ = 0;
}

// ============================================================================
// [SECTION] the kit's setters

template <class F>
void DRV_CarControllerV3::ForAxle(bool front, F&& f) {
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    // The comparison picks indexes 0 and 1 when `front` is true and the others when it is false;
    // empty wheel references are skipped.
    if (DRV_WheelCollider* w = wheels[i].get(); w != nullptr && (i < 2) == front) f(*w);
  }
}

void DRV_CarControllerV3::SetFrontCambers(float degrees) {
  ForAxle(true, [&](DRV_WheelCollider& w) { w.camber = degrees; });
}
void DRV_CarControllerV3::SetRearCambers(float degrees) {
  ForAxle(false, [&](DRV_WheelCollider& w) { w.camber = degrees; });
}
void DRV_CarControllerV3::SetFrontOffset(float metres) {
  ForAxle(true, [&](DRV_WheelCollider& w) { w.offset = metres; });
}
void DRV_CarControllerV3::SetRearOffset(float metres) {
  ForAxle(false, [&](DRV_WheelCollider& w) { w.offset = metres; });
}
void DRV_CarControllerV3::SetFrontSuspensionsDistances(float metres) {
  // Goes through the wheel's setter instead of writing the field, as the other axle setters do, so
  // that the minimum distance is applied.
  ForAxle(true, [&](DRV_WheelCollider& w) { w.SetSuspensionDistance(metres); });
}
void DRV_CarControllerV3::SetRearSuspensionsDistances(float metres) {
  ForAxle(false, [&](DRV_WheelCollider& w) { w.SetSuspensionDistance(metres); });
}
void DRV_CarControllerV3::SetFrontSuspensionsSpring(float spring) {
  ForAxle(true, [&](DRV_WheelCollider& w) { w.spring = spring; });
}
void DRV_CarControllerV3::SetRearSuspensionsSpring(float spring) {
  ForAxle(false, [&](DRV_WheelCollider& w) { w.spring = spring; });
}
void DRV_CarControllerV3::SetFrontSuspensionsDamper(float damper) {
  ForAxle(true, [&](DRV_WheelCollider& w) { w.damper = damper; });
}
void DRV_CarControllerV3::SetRearSuspensionsDamper(float damper) {
  ForAxle(false, [&](DRV_WheelCollider& w) { w.damper = damper; });
}
void DRV_CarControllerV3::SetSmokeColor(engine::Color color) {
  for (auto& w : wheels) {
    if (DRV_WheelCollider* wheel = w.get()) wheel->smokeColor = color;
  }
}
void DRV_CarControllerV3::SetHeadlightsColor(engine::Color color) { headlightsColor = color; }
// Keeps the model and its tuning and resets only its motion. The shift count is read again
// afterwards, so whatever the reset does to the counter is not taken for a gear change at the next
// step.
void DRV_CarControllerV3::ResetDriving() {
  if (model_) model_->ResetMotion();
  shiftsSeen_ = model_ ? model_->gearbox().shiftsStarted() : 0;
}

void DRV_CarControllerV3::SetNitrous(float units) {
  // Lets a car assembled in a scene take nitrous before its first physics step. With fewer than
  // two wheels there is still no model, and the call does nothing.
  EnsureModel();
  if (model_) model_->SetNitrousAmount(units);
}

// ============================================================================
// [SECTION] read-outs

float DRV_CarControllerV3::speed() const { return model_ ? model_->forwardSpeedKmh() : 0.0F; }
// Before a model exists the read-outs fall back to zero or false, so they can be called at any
// time; the nitrous amount is the exception and reads as full.
float DRV_CarControllerV3::engineRPM() const { return model_ ? model_->engineRpm() : 0.0F; }
float DRV_CarControllerV3::minEngineRPM() const { return model_ ? model_->setup().engine.minRpm : 0.0F; }
float DRV_CarControllerV3::maxEngineRPM() const { return model_ ? model_->setup().engine.maxRpm : 0.0F; }
int DRV_CarControllerV3::currentGear() const { return model_ ? model_->gear() : 0; }
bool DRV_CarControllerV3::changingGear() const { return model_ && model_->gearbox().shifting(); }
float DRV_CarControllerV3::NoS() const { return model_ ? model_->nitrousAmount() : VehicleModel::kMaxNitrous; }
bool DRV_CarControllerV3::nitrousFiring() const { return model_ && model_->nitrousActive(); }
float DRV_CarControllerV3::turboBoost() const { return model_ ? model_->turboBoost() : 0.0F; }
engine::Body* DRV_CarControllerV3::rigidbody() const { return Find<engine::Body>(); }

// ============================================================================
// [SECTION] the physics step

void DRV_CarControllerV3::Wake() {
  // A list that is already filled is kept. Otherwise the tree order becomes the wheel order, so
  // the scene has to list the front pair before the rear pair for the axles to come out right.
  if (wheels.empty()) {
    // A car put together in a scene: its wheels in tree order.
    for (DRV_WheelCollider* w : sceneObject().FindAllBelow<DRV_WheelCollider>(true)) wheels.emplace_back(w);
  }
}

void DRV_CarControllerV3::EnsureModel() {
  // An existing model is never replaced here, which keeps a template's setup. The default tuning
  // used below is only a start, since CopyTuning overwrites it from the fields before the model
  // steps.
  if (model_ || wheels.size() < 2) return;
  VehicleTuning tuning;
  model_ = std::make_unique<VehicleModel>(SpecFromWheels(wheels), tuning);
}

void DRV_CarControllerV3::CopyTuning() {
  // Writes straight into the model's own tuning, so model_ must exist; PhysicsStep checks that
  // before calling.
  VehicleTuning& t = model_->tuning();
  t.maximumTorque = maxEngineTorque;
  t.maximumSpeed = maxspeed;
  t.brakeTorque = brakeTorque;
  t.finalRatio = finalRatio;
  t.driveMode = driveMode;
  t.gearShiftingThreshold = gearShiftingThreshold;
  t.gearShiftingDelay = gearShiftingDelay;
  t.clutchInertia = clutchInertia;
  t.engineInertia = engineInertia;
  // The gearbox mode comes from the shared kit settings rather than from the car, so changing the
  // setting reaches a car at its next full step.
  t.automaticGear = KitSettings::current().useAutomaticGear;
  t.abs = ABS;
  t.esp = ESP;
  t.tcs = TCS;
  t.steeringHelper = steeringHelper;
  t.steeringHelperLinearStrength = steerHelperLinearVelStrength;
  t.steeringHelperAngularStrength = steerHelperAngularVelStrength;
  t.counterSteering = counterSteering;
  t.nos = useNOS;
  t.turbo = useTurbo;
  t.revLimiter = useRevLimiter;
  if (const engine::Body* body = rigidbody()) t.mass = body->mass();
  for (std::size_t i = 0; i < wheels.size() && i < model_->setup().wheels.size(); ++i) {
    const DRV_WheelCollider* w = wheels[i].get();
    // The radius is passed on only when it changed. An exact comparison is enough because both
    // sides hold a copied value, not a computed one.
    if (w != nullptr && w->radius != model_->setup().wheels[i].radius) model_->SetWheelRadius(i, w->radius);
  }
}

DRV_Inputs DRV_CarControllerV3::ReadControls() {
  DRV_Inputs in;
  // Returning early also leaves the mixer's pending gear request alone, so a car without a driver
  // does not use it up.
  if (!canControl) {
    // A car nobody drives stands with its handbrake on.
    in.handbrakeInput = 1;
    return in;
  }
  InputMixer& manager = InputMixer::current();
  in = manager.Read();
  in.gearInput = manager.TakeGearRequest();
  // With the engine off only throttle and boost are cut; steering, brakes, handbrake and gear
  // requests still get through.
  if (!engineRunning) in.throttleInput = in.boostInput = 0;
  return in;
}

void DRV_CarControllerV3::PhysicsStep() {
  EnsureModel();
  engine::Body* body = rigidbody();
  // Without a model or a physics body there is nothing to drive, so the whole step is left out,
  // events included.
  if (!model_ || body == nullptr || body->body() == nullptr) return;
  // Attaches on the first step and again whenever the two differ, for instance after ApplyTemplate
  // has made a new model.
  if (model_->body() != body->body()) model_->Attach(body->body());
  // A parked car that has come to rest sleeps: nothing about it changes
  // until something touches or moves it (the physics wakes it then) or it
  // is given to a driver.
  if (!canControl && !body->body()->IsAwake()) return;
  // Comes after the sleep check, so fields changed on a sleeping car reach the model once it steps
  // again.
  CopyTuning();

  inputs_ = ReadControls();
  // Raised before the model steps, so listeners hear of the request ahead of any GearChangeStarted
  // it leads to.
  if (inputs_.gearInput != 0) GearRequested.Raise(*this, inputs_.gearInput);

  std::vector<WheelGround> grounds;
  grounds.reserve(wheels.size());
  for (auto& w : wheels) {
    DRV_WheelCollider* wheel = w.get();
    // A missing wheel still adds an entry, marked as off the ground, so that grounds[i] keeps
    // belonging to wheels[i].
    grounds.push_back(wheel != nullptr ? wheel->UpdateGround(*this) : WheelGround{.grounded = false});
  }

  const VehicleInput input{.throttle = inputs_.throttleInput,
                           .brake = inputs_.brakeInput,
                           .steer = inputs_.steerInput,
                           .clutch = inputs_.clutchInput,
                           .handbrake = inputs_.handbrakeInput,
                           .boost = inputs_.boostInput,
                           .gearRequest = inputs_.gearInput};
  model_->Step(input, grounds, engine::Time::delta());

  const std::vector<WheelState>& states = model_->wheels();
  for (std::size_t i = 0; i < wheels.size() && i < states.size(); ++i) {
    if (DRV_WheelCollider* wheel = wheels[i].get()) wheel->ApplyState(states[i]);
  }
  const int shifts = model_->gearbox().shiftsStarted();
  // Shifts are noticed by comparing counts, which covers both automatic and requested ones. The
  // event is raised once per step, even if the count went from 3 to 5.
  if (shifts != shiftsSeen_) {
    shiftsSeen_ = shifts;
    GearChangeStarted.Raise(*this);
  }
  // Also raised with false, so listeners can tell when the nitrous stops.
  NitrousStep.Raise(*this, model_->nitrousActive());
  // Runs last because it judges rest by the wheel speeds this step has just produced.
  SleepWhenParked(*body->body());
}

void DRV_CarControllerV3::SleepWhenParked(b2Body& body) {
  // A car under control is never put to sleep here, and its count starts from zero when control is
  // taken away.
  if (canControl) {
    stillSteps_ = 0;
    return;
  }
  bool still = body.GetLinearVelocity().Length() < kRestSpeed && std::fabs(body.GetAngularVelocity()) < kRestSpin;
  // The wheels count too: a body standing still with a wheel still turning is not at rest.
  for (const WheelState& wheel : model_->wheels()) still = still && std::fabs(wheel.angularVelocity) < kRestSpin;
  // Only an unbroken run counts: after 24 still steps, one moving step starts again from 0.
  stillSteps_ = still ? stillSteps_ + 1 : 0;
  if (stillSteps_ >= kStillStepsToSleep) {
    body.SetAwake(false);
    // Once something wakes the car, it has to stand still for the full 25 steps again.
    stillSteps_ = 0;
  }
}

void DRV_CarControllerV3::TriggerEntered(engine::Collider& other) {
  // The flag is only set here, never cleared, so entering the trigger twice in one lap has the
  // same effect as once.
  if (other.sceneObject().name() == "colliderMiddle") isCollisionMiddle = true;
}
