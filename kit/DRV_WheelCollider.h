#pragma once
// One wheel of a car: its collider values (radius, suspension, camber,
// offset), the ground found under it every physics step, and the game's
// rules that read that ground (the track limit and the curbs).
//
// The car controller owns the order of its wheels (front left, front right,
// rear left, rear right) and calls UpdateGround() on each, in that order, at
// the start of its physics step; the driving model then turns the wheels and
// the controller hands each its new state.
//
// The curb rule needs the game's sound and vibration managers, which live
// above the kit: the wheel announces curb contact through two class-wide
// events instead of calling them.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PhysicsWorld.h"
#include "engine/SceneObject.h"
#include "sim/VehicleModel.h"

class DRV_CarControllerV3;

class DRV_WheelCollider : public engine::Component {
 public:
  static constexpr float kMinSuspensionDistance = 0.01F;

  // ---- collider values
  float radius = 0.3F;
  float suspensionDistance = 0.2F;  // travel, m
  float spring = 35000;             // N/m
  float damper = 3500;              // N·s/m
  float camber = 0;                 // degrees
  float offset = 0;                 // sideways offset of the wheel, m, outwards
  // The starting colour of this wheel's tyre-smoke emitter.
  engine::Color smokeColor = engine::Color::white();
  // The wheel model drawn for this wheel (its x scale is the wheel's size).
  engine::Ref<engine::SceneObject> wheelModel;

  // ---- the game's rules on the ground under the wheel
  // Latched when the car is off the track; only the lap timer clears it.
  bool tempoInvalido = false;
  std::string zebraTag = "ZebraCrossing";
  float zebraMinSpeed = 1.3888889F;  // 5 km/h
  float zebraCooldownPerCar = 0.18F;
  bool isOnZebra = false;

  // Every physics step this wheel is on a curb: the wheel, the hit point.
  static engine::Event<DRV_WheelCollider&, engine::Vector3> ZebraStep;
  // The wheel got onto (true) or off (false) a curb.
  static engine::Event<DRV_WheelCollider&, bool> ZebraContact;

  // The suspension travel setters of the kit: 0 or less becomes the minimum.
  void SetSuspensionDistance(float distance);

  // ---- what the last physics step found and did
  [[nodiscard]] const engine::GroundHit& groundHit() const { return hit_; }
  [[nodiscard]] bool isGrounded() const { return hit_.grounded; }
  // Entry of the kit's ground-material table under the wheel, −1 for none.
  [[nodiscard]] int groundMaterialIndex() const { return groundIndex_; }
  [[nodiscard]] const WheelState& state() const { return state_; }
  // Wheel speed in revolutions per minute.
  [[nodiscard]] float rpm() const;
  // The controller of the car this wheel belongs to (on this object or a parent).
  [[nodiscard]] DRV_CarControllerV3* carController() const;

  // Looks up the ground under the wheel and applies the game's rules; what
  // the driving model needs of it comes back.
  WheelGround UpdateGround(DRV_CarControllerV3& car);
  // The model's new state for this wheel; the wheel model follows it.
  void ApplyState(const WheelState& state);

 private:
  void CheckTrackLimit(const DRV_CarControllerV3& car);
  void CheckZebra(const DRV_CarControllerV3& car);

  engine::GroundHit hit_;
  int groundIndex_ = -1;
  WheelState state_;
};
