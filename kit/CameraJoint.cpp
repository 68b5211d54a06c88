#include "kit/CameraJoint.h"

#include <cmath>

#include "engine/Body.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "kit/CameraBody.h"

void CameraJoint::setConnectedBody(engine::Body* body) {
  connectedBody_ = body;
  if (autoConfigureConnectedAnchor_) ConfigureConnectedAnchor();
}

void CameraJoint::setAutoConfigureConnectedAnchor(bool on) {
  const bool switchedOn = on && !autoConfigureConnectedAnchor_;
  autoConfigureConnectedAnchor_ = on;
  if (switchedOn) ConfigureConnectedAnchor();
}

void CameraJoint::ConfigureConnectedAnchor() {
  const engine::Vector3 world = transform().ToWorldPoint(anchor) - targetPosition;
  const engine::Body* other = connectedBody_.get();
  connectedAnchor = other != nullptr ? other->transform().ToLocalPoint(world) : world;
}

engine::Vector3 CameraJoint::ConnectedAnchorWorld() const {
  const engine::Body* other = connectedBody_.get();
  return other != nullptr ? other->transform().ToWorldPoint(connectedAnchor) : connectedAnchor;
}

float CameraJoint::VerticalError() const {
  return transform().ToWorldPoint(anchor).y - (ConnectedAnchorWorld().y + targetPosition.y);
}

void CameraJoint::Begin() {
  if (autoConfigureConnectedAnchor_) ConfigureConnectedAnchor();
}

void CameraJoint::PhysicsStep() {
  auto* body = Find<CameraBody>();
  if (body == nullptr) return;
  const float dt = engine::Time::delta();
  const float y = body->PhysicsY();
  // The body's height that puts its anchor exactly on target. The transform
  // may show a blended height between steps, but the anchor's offset from
  // the body is the same at any height.
  const float targetY = transform().position().y - VerticalError();

  if (yMotion == JointMotion::Locked) {
    body->setVelocityY(0);
    body->StepTo(targetY);
    return;
  }
  const float mass = body->mass > 0 ? body->mass : 1.0F;
  const float error = y - targetY;
  // Backward Euler on the spring and damper: stable for any stiffness at the
  // physics step, where an explicit step would ring and blow up.
  const float gravity = body->useGravity ? kGravity : 0.0F;
  float v = (body->velocityY() - dt * (spring * error / mass + gravity)) /
            (1.0F + dt * damper / mass + dt * dt * spring / mass);
  float next = y + v * dt;
  if (yMotion == JointMotion::Limited && std::fabs(next - targetY) > linearLimit) {
    next = targetY + std::copysign(linearLimit, next - targetY);
    v = 0;
  }
  body->setVelocityY(v);
  body->StepTo(next);
}
