#include "kit/DRV_ConfigurableJoint.h"

#include <cmath>

#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "kit/DRV_CameraBody.h"

void DRV_ConfigurableJoint::setConnectedBody(engine::Rigidbody* body) {
  connectedBody_ = body;
  if (autoConfigureConnectedAnchor_) ConfigureConnectedAnchor();
}

void DRV_ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
  const bool switchedOn = on && !autoConfigureConnectedAnchor_;
  autoConfigureConnectedAnchor_ = on;
  if (switchedOn) ConfigureConnectedAnchor();
}

void DRV_ConfigurableJoint::ConfigureConnectedAnchor() {
  const engine::Vector3 world = transform().TransformPoint(anchor) - targetPosition;
  const engine::Rigidbody* other = connectedBody_.get();
  connectedAnchor = other != nullptr ? other->transform().InverseTransformPoint(world) : world;
}

engine::Vector3 DRV_ConfigurableJoint::ConnectedAnchorWorld() const {
  const engine::Rigidbody* other = connectedBody_.get();
  return other != nullptr ? other->transform().TransformPoint(connectedAnchor) : connectedAnchor;
}

float DRV_ConfigurableJoint::VerticalError() const {
  return transform().TransformPoint(anchor).y - (ConnectedAnchorWorld().y + targetPosition.y);
}

void DRV_ConfigurableJoint::Start() {
  if (autoConfigureConnectedAnchor_) ConfigureConnectedAnchor();
}

void DRV_ConfigurableJoint::FixedUpdate() {
  auto* body = GetComponent<DRV_CameraBody>();
  if (body == nullptr) return;
  const float dt = engine::Time::deltaTime();
  const float y = body->PhysicsY();
  // The body's height that puts its anchor exactly on target. The transform
  // may show a blended height between steps, but the anchor's offset from
  // the body is the same at any height.
  const float targetY = transform().position().y - VerticalError();

  if (yMotion == DRV_JointMotion::Locked) {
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
  if (yMotion == DRV_JointMotion::Limited && std::fabs(next - targetY) > linearLimit) {
    next = targetY + std::copysign(linearLimit, next - targetY);
    v = 0;
  }
  body->setVelocityY(v);
  body->StepTo(next);
}
