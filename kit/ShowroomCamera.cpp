/*
 * Places the camera on a sphere around the car from yaw and pitch, which drags and idle turning
 * both change.
 */
#include "kit/ShowroomCamera.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kit/DRV_Camera.h"

void ShowroomCamera::Orbit(engine::Vector2 dragPixels) {
  yaw_ = std::fmod(yaw_ + dragPixels.x * dragSpeed, 360.0F);
  pitch_ = engine::Clamp(pitch_ + dragPixels.y * dragSpeed, minPitch, maxPitch);
  // Restarts the wait; the huge initial value lets turning start at once before any drag.
  idle_ = 0;
}

void ShowroomCamera::AfterTick() {
  const DRV_Camera* camera = Find<DRV_Camera>();
  const engine::SceneObject* car = camera != nullptr ? camera->target() : nullptr;
  if (car == nullptr) return;
  // Real time: the showroom keeps turning while a menu pauses the game.
  const float dt = engine::Time::realDelta();
  idle_ += dt;
  if (idle_ >= idleSeconds) yaw_ = std::fmod(yaw_ + autoRotateSpeed * dt, 360.0F);

  const engine::Vector3 pivot = car->transform().position() + engine::Vector3{0, pivotHeight, 0};
  const engine::Vector3 back = engine::Quaternion::Euler(pitch_, yaw_, 0) * engine::Vector3::forward();
  // `back` points from camera to pivot, so subtracting it steps away from the car.
  transform().setPosition(pivot - back * distance);
  DRV_Camera::LookAt(transform(), pivot);
}
