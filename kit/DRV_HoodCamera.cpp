/*
 * Finds the hood camera's body and joint on its own object and runs the shake cure as a coroutine
 * across two fixed updates.
 */
#include "kit/DRV_HoodCamera.h"

#include "engine/GameObject.h"
#include "kit/DRV_CameraBody.h"
#include "kit/DRV_ConfigurableJoint.h"

DRV_CameraBody* DRV_HoodCamera::body() const { return GetComponent<DRV_CameraBody>(); }

DRV_ConfigurableJoint* DRV_HoodCamera::joint() const { return GetComponent<DRV_ConfigurableJoint>(); }

void DRV_HoodCamera::FixShake() {
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(FixShakeSteps());
}

engine::Routine DRV_HoodCamera::FixShakeSteps() {
  if (body() == nullptr) co_return;
  co_await engine::WaitForFixedUpdate{};
  // The body may have gone in the meantime; look it up at each step.
  if (DRV_CameraBody* b = body()) b->interpolation = DRV_BodyInterpolation::None;
  // Without this second wait, interpolation would be switched back on before a physics step had
  // run with it off.
  co_await engine::WaitForFixedUpdate{};
  if (DRV_CameraBody* b = body()) b->interpolation = DRV_BodyInterpolation::Interpolate;
}
