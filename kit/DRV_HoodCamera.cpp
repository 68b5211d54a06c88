#include "kit/DRV_HoodCamera.h"

#include "engine/SceneObject.h"
#include "kit/CameraBody.h"
#include "kit/CameraJoint.h"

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
