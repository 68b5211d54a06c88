#include "kit/DRV_WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Body.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"

engine::Event<DRV_WheelCollider&, engine::Vector3> DRV_WheelCollider::ZebraStep;
engine::Event<DRV_WheelCollider&, bool> DRV_WheelCollider::ZebraContact;

void DRV_WheelCollider::SetSuspensionDistance(float distance) {
  suspensionDistance = distance > 0 ? distance : kMinSuspensionDistance;
}

float DRV_WheelCollider::rpm() const { return state_.angularVelocity * 60.0F / (2.0F * std::numbers::pi_v<float>); }

DRV_CarControllerV3* DRV_WheelCollider::carController() const { return FindAbove<DRV_CarControllerV3>(); }

WheelGround DRV_WheelCollider::UpdateGround(DRV_CarControllerV3& car) {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(sceneObject().engine());
  // The ground the tyre can reach: from the wheel's centre down through the
  // radius and the suspension's travel.
  hit_ = world.QueryGround(transform().position(), radius + std::max(suspensionDistance, 0.0F) + 0.05F);
  const GroundTable& table = GroundTable::Instance();
  groundIndex_ = hit_.grounded ? table.IndexOf(hit_.material.get()) : -1;

  CheckTrackLimit(car);
  CheckZebra(car);

  WheelGround ground{.grounded = hit_.grounded};
  if (const GroundTable::GroundMaterialFrictions* entry = table.At(groundIndex_)) {
    ground.friction = 0.5F * (entry->forwardStiffness + entry->sidewaysStiffness);
    ground.rollingDrag = entry->damp;
  }
  return ground;
}

void DRV_WheelCollider::CheckTrackLimit(const DRV_CarControllerV3& car) {
  // Three wheels on the off-track ground (both fronts and a rear) make the
  // lap invalid; a wheel touching nothing is not on it.
  const engine::PhysicalMaterial* offTrack = GroundTable::Instance().MaterialAt(GroundTable::kOffTrack).get();
  if (offTrack == nullptr || car.wheels.size() < 4) return;
  const auto on = [&](std::size_t i) {
    const DRV_WheelCollider* w = car.wheels[i].get();
    return w != nullptr && w->hit_.grounded && w->hit_.material.get() == offTrack;
  };
  if (on(0) && on(1) && (on(2) || on(3))) tempoInvalido = true;
}

void DRV_WheelCollider::CheckZebra(const DRV_CarControllerV3& car) {
  const engine::Body* body = car.Find<engine::Body>();
  const float speed = body != nullptr ? body->velocity().magnitude() : 0.0F;
  const bool onZebra = hit_.grounded && hit_.collider != nullptr && hit_.tag == zebraTag && speed >= zebraMinSpeed;
  if (onZebra) {
    ZebraStep.Raise(*this, hit_.point);
    if (!isOnZebra) {
      isOnZebra = true;
      ZebraContact.Raise(*this, true);
    }
  } else if (isOnZebra) {
    isOnZebra = false;
    ZebraContact.Raise(*this, false);
  }
}

void DRV_WheelCollider::ApplyState(const WheelState& state) {
  state_ = state;
  engine::SceneObject* model = wheelModel.get();
  if (model == nullptr) return;
  // The model turns with the wheel and steers with the front axle; camber
  // tilts it, outwards positive on either side.
  const float side = transform().localPosition.x > 0 ? 1.0F : -1.0F;
  model->transform().localRotation =
      engine::Quaternion::Euler(state.rotation * engine::kRad2Deg, state.steerAngle, -side * camber);
  engine::Vector3 at = transform().localPosition;
  at.x += side * offset;
  model->transform().localPosition = at;
}
