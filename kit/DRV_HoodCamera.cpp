/*
 * Builds the hood camera and holds it still while cars are switched in the menu. Wake must run
 * before a capture, because it finds the joint and records its free motion. A capture sets
 * initializedInMenu, which means the lock is wanted, and it outlasts hiding; forceYInMenu and
 * routine_ only say that the height is being held now.
 */
#include "kit/DRV_HoodCamera.h"

#include "engine/Body.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "kit/CameraBody.h"
#include "kit/CameraJoint.h"

// The camera component is added last, so its Wake can find the body and the joint.
DRV_HoodCamera& DRV_HoodCamera::Mount(engine::SceneObject& car, engine::Body* carBody, engine::Vector3 place) {
  engine::SceneObject& object = engine::SceneObject::Create(kObjectName, &car.transform());
  object.transform().localPosition = place;
  object.Add<CameraBody>();
  object.Add<CameraJoint>().setConnectedBody(carBody);
  return object.Add<DRV_HoodCamera>();
}

CameraBody* DRV_HoodCamera::body() const { return Find<CameraBody>(); }

CameraJoint* DRV_HoodCamera::joint() const { return Find<CameraJoint>(); }

void DRV_HoodCamera::FixShake() {
  if (!sceneObject().isActiveInTree()) return;
  StartRoutine(FixShakeSteps());
}

engine::Routine DRV_HoodCamera::FixShakeSteps() {
  if (body() == nullptr) co_return;
  co_await engine::NextPhysicsStep{};
  // The body may have gone in the meantime; look it up at each step.
  if (CameraBody* b = body()) b->interpolation = BodyInterpolation::None;
  co_await engine::NextPhysicsStep{};
  if (CameraBody* b = body()) b->interpolation = BodyInterpolation::Interpolate;
}

// The vertical motion is recorded here, before EnableMenuLock can overwrite it with Locked.
void DRV_HoodCamera::Wake() {
  rb = body();
  cj = joint();
  if (const CameraJoint* j = cj.get()) {
    originalYMotion = j->yMotion;
    hasOriginalYMotion = true;
    storedAutoConfigureConnectedAnchor = j->autoConfigureConnectedAnchor();
  }
}

void DRV_HoodCamera::CaptureAndLockImmediate(bool breakConnection) {
  capturedLocalY = transform().localPosition.y;
  if (CameraJoint* j = cj.get()) {
    // Only a joint still on its car says what a restore goes back to: the
    // garage captures before every switch, and a second capture finds the
    // joint already let go.
    if (engine::Body* connected = j->connectedBody()) {
      storedConnectedBody = connected;
      storedAutoConfigureConnectedAnchor = j->autoConfigureConnectedAnchor();
    }
    // Taken in world space before the connection changes. With no connected body the joint's far
    // anchor is this world point; otherwise it is in the car's space. For an unturned car at (10,
    // 0, 0), the point (10, 1.15, 0.4) becomes (0, 1.15, 0.4).
    const engine::Vector3 a = transform().ToWorldPoint(j->anchor);
    j->setAutoConfigureConnectedAnchor(false);
    if (breakConnection) {
      j->setConnectedBody(nullptr);
      j->connectedAnchor = a;
    } else {
      const engine::Body* other = storedConnectedBody.get();
      j->connectedAnchor = other != nullptr ? other->transform().ToLocalPoint(a) : a;
    }
    j->targetPosition = {};
    j->yMotion = JointMotion::Locked;
  }
  initializedInMenu = true;
  if (sceneObject().isActiveInTree()) EnableMenuLock();
}

void DRV_HoodCamera::EnableMenuLock() {
  if (CameraJoint* j = cj.get()) j->yMotion = JointMotion::Locked;
  ApplyLockedY();
  forceYInMenu = true;
  // Repeated captures share the running routine, which picks up a new height from capturedLocalY.
  if (!routine_) routine_ = StartRoutine(ForceHeight());
}

void DRV_HoodCamera::ApplyLockedY() {
  engine::Vector3 p = transform().localPosition;
  p.y = capturedLocalY;
  transform().localPosition = p;
}

engine::Routine DRV_HoodCamera::ForceHeight() {
  while (forceYInMenu) {
    co_await engine::NextPhysicsStep{};
    ApplyLockedY();
  }
  // Clears the handle, or a later EnableMenuLock would take the finished routine for a running
  // one.
  routine_ = {};
}

void DRV_HoodCamera::StopHeightRoutine() {
  forceYInMenu = false;
  if (routine_) {
    StopRoutine(routine_);
    routine_ = {};
  }
}

void DRV_HoodCamera::Shown() {
  if (initializedInMenu) EnableMenuLock();
}

void DRV_HoodCamera::Hidden() { StopHeightRoutine(); }

// Call this after a capture, which is what fills in the car's body to reconnect. The routine stops
// first so that it cannot overwrite the height once the joint moves freely.
void DRV_HoodCamera::RestoreJointForGameplay() {
  StopHeightRoutine();
  initializedInMenu = false;
  CameraJoint* j = cj.get();
  if (j == nullptr) return;
  if (hasOriginalYMotion) j->yMotion = originalYMotion;
  j->setConnectedBody(storedConnectedBody.get());
  j->setAutoConfigureConnectedAnchor(storedAutoConfigureConnectedAnchor);
}
