/*
 * Carries the component's mass, damping and velocity over to a Box2D body. World x and z become
 * Box2D's x and y, and turning rates change sign between the two. The setters store their values
 * even without a Box2D body, but forces and torques are then dropped.
 */
#include "engine/Body.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/PhysicsWorld.h"
#include "engine/SceneObject.h"

namespace engine {

Body::~Body() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Body::setMass(float kg) {
  mass_ = std::max(kg, 1e-4F);
  ApplyMass();
}

void Body::ApplyMass() {
  if (body_ == nullptr || isKinematic_) return;
  // The colliders give the shape of the mass, the component its amount.
  body_->ResetMassData();
  // These are the figures just recomputed from the fixtures; without the reset they would be the
  // ones set here last time.
  b2MassData fromShapes;
  body_->GetMassData(&fromShapes);
  b2MassData data;
  data.mass = mass_;
  if (fromShapes.mass > 0) {
    data.center = fromShapes.center;
    // Inertia grows in proportion to mass: shapes of 2 kg with inertia 3 and a mass_ of 10 give
    // 15.
    data.I = fromShapes.I * (mass_ / fromShapes.mass);
  } else {
    // Without mass from colliders, the inertia equals the mass in number; at zero, Box2D would not
    // let torque turn the body.
    data.center.SetZero();
    data.I = mass_;
  }
  body_->SetMassData(&data);
}

void Body::ResetInertia() { ApplyMass(); }

void Body::setIsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (body_ != nullptr) {
    // Box2D recomputes the mass from the fixtures when the type changes, so the component's mass
    // must be applied again afterwards.
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    ApplyMass();
  }
}

void Body::setLinearDamping(float drag) {
  linearDamping_ = std::max(drag, 0.0F);
  if (body_ != nullptr) body_->SetLinearDamping(linearDamping_);
}

void Body::setAngularDamping(float drag) {
  angularDamping_ = std::max(drag, 0.0F);
  if (body_ != nullptr) body_->SetAngularDamping(angularDamping_);
}

Vector3 Body::velocity() const {
  if (body_ == nullptr) return pendingVelocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, 0, v.y};
}

void Body::setVelocity(Vector3 velocity) {
  pendingVelocity_ = {velocity.x, 0, velocity.z};
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

Vector3 Body::angularVelocity() const {
  // Positive here turns from +z towards +x, which is clockwise in Box2D's plane, where positive is
  // counter-clockwise: 1 rad/s here is -1 there.
  return {0, body_ == nullptr ? pendingAngularVelocity_ : -body_->GetAngularVelocity(), 0};
}

void Body::setAngularVelocity(Vector3 velocity) {
  pendingAngularVelocity_ = velocity.y;
  if (body_ != nullptr) body_->SetAngularVelocity(-velocity.y);
}

Vector3 Body::position() const {
  const Vector3 p = transform().position();
  if (body_ == nullptr) return p;
  const b2Vec2 b = body_->GetPosition();
  // Box2D knows no height, so y comes from the transform.
  return {b.x, p.y, b.y};
}

void Body::ApplyForce(Vector3 force) {
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (body_ != nullptr) body_->ApplyForceToCenter(b2Vec2(force.x, force.z), true);
}

void Body::ApplyForceAt(Vector3 force, Vector3 worldPosition) {
  if (body_ != nullptr) body_->ApplyForce(b2Vec2(force.x, force.z), b2Vec2(worldPosition.x, worldPosition.z), true);
}

void Body::ApplyTorque(Vector3 torque) {
  if (body_ != nullptr) body_->ApplyTorque(-torque.y, true);
}

void Body::Shown() { PhysicsWorld::Of(sceneObject().engine()).Add(*this); }

void Body::Hidden() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
