/*
 * Places the camera once per frame from the target car's pose. AfterTick is the only entry that
 * moves it: ChangeCamera and SetTarget merely raise needsReset_, and Orbit merely stores angles,
 * so their effect shows at the next AfterTick. ResetView then aligns the remembered yaw and height
 * with the car before the mode's own method uses them, which makes the view jump there instead of
 * gliding from stale values.
 */
#include "kit/DRV_Camera.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kit/DRV_HoodCamera.h"
#include "kit/ShowroomCamera.h"

namespace {

// The shorter way from `from` to `to`, in degrees, −180..180.
float DeltaAngle(float from, float to) {
  // fmod leaves d strictly between −360 and 360, so one correction is enough: from 350 to 10 gives
  // −340, which becomes +20.
  float d = std::fmod(to - from, 360.0F);
  if (d > 180.0F) d -= 360.0F;
  if (d < -180.0F) d += 360.0F;
  return d;
}

}  // namespace

void DRV_Camera::LookAt(engine::Transform& t, engine::Vector3 point) {
  const engine::Vector3 d = point - t.position();
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A point on top of the camera gives no direction, so the rotation stays as it was.
  if (flat < 1e-6F && std::fabs(d.y) < 1e-6F) return;
  // Positive pitch looks down; yaw 0 faces +z and grows towards +x.
  const float pitch = std::atan2(-d.y, flat) * engine::kRad2Deg;
  const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
  t.setRotation(engine::Quaternion::Euler(pitch, yaw, 0));
}

void DRV_Camera::ChangeCamera() {
  ChangeCamera(static_cast<CameraMode>((static_cast<int>(cameraMode_) + 1) % kModeCount));
}

void DRV_Camera::ChangeCamera(CameraMode mode) {
  cameraMode_ = mode;
  needsReset_ = true;
  if (mode == CameraMode::FirstPerson) {
    if (DRV_HoodCamera* hood = hoodCamera()) hood->FixShake();
  }
}

void DRV_Camera::SetTarget(engine::SceneObject* car) {
  // Setting the same car again must not restart the view, so repeated calls leave the chase and
  // orbit angles alone.
  if (car == target_.get()) return;
  target_ = car;
  needsReset_ = true;
}

void DRV_Camera::Orbit(engine::Vector2 dragPixels) {
  orbitYaw_ = std::fmod(orbitYaw_ + dragPixels.x * orbitSpeed, 360.0F);
  // Yaw may go round freely, while pitch stops at its limits.
  orbitPitch_ = engine::Clamp(orbitPitch_ + dragPixels.y * orbitSpeed, minOrbitPitch, maxOrbitPitch);
}

ShowroomCamera* DRV_Camera::showroom() const { return Find<ShowroomCamera>(); }

DRV_HoodCamera* DRV_Camera::hoodCamera() const {
  const engine::SceneObject* car = target_.get();
  return car != nullptr ? car->FindBelow<DRV_HoodCamera>() : nullptr;
}

void DRV_Camera::ResetView() {
  const engine::Transform& car = target_->transform();
  chaseYaw_ = car.eulerAngles().y;
  chaseHeight_ = car.position().y + height;
  // The orbit starts from behind the car; its pitch keeps the player's last angle.
  orbitYaw_ = chaseYaw_;
  needsReset_ = false;
}

void DRV_Camera::AfterTick() {
  if (target_.get() == nullptr) return;
  if (const ShowroomCamera* s = showroom(); s != nullptr && s->isLive()) {
    needsReset_ = true;  // back from the showroom, the view starts afresh
    return;
  }
  if (needsReset_) ResetView();
  switch (cameraMode_) {
    case CameraMode::Chase:
      Chase(engine::Time::delta());
      break;
    case CameraMode::FirstPerson:
      FirstPerson();
      break;
    case CameraMode::Orbit:
      OrbitView();
      break;
  }
}

void DRV_Camera::Chase(float dt) {
  const engine::Transform& car = target_->transform();
  const engine::Vector3 carPosition = car.position();
  // Swing round after the car's heading and climb to its height, each by a
  // share of the gap per second, so the view trails the car's turns.
  const float wantedYaw = car.eulerAngles().y;
  // The clamp stops a long frame from overshooting: at damping 3, a 0.02 s frame closes 6% of the
  // gap, and 0.5 s closes all of it rather than 150%.
  chaseYaw_ += DeltaAngle(chaseYaw_, wantedYaw) * engine::Clamp01(rotationDamping * dt);
  chaseHeight_ = engine::Lerp(chaseHeight_, carPosition.y + height, heightDamping * dt);

  const engine::Vector3 behind = engine::Quaternion::Euler(0, chaseYaw_, 0) * engine::Vector3::forward();
  engine::Vector3 p = carPosition - behind * distance;
  // `behind` is level, so the height comes from the damped value alone and `distance` stays a
  // horizontal measure.
  p.y = chaseHeight_;
  transform().setPosition(p);
  LookAt(transform(), carPosition + engine::Vector3{0, lookAtHeight, 0});
}

void DRV_Camera::FirstPerson() {
  if (const DRV_HoodCamera* hood = hoodCamera()) {
    transform().SetPose(hood->transform().position(), hood->transform().rotation());
    return;
  }
  const engine::Transform& car = target_->transform();
  transform().SetPose(car.ToWorldPoint(hoodOffset), car.rotation());
}

void DRV_Camera::OrbitView() {
  const engine::Vector3 pivot = target_->transform().position() + engine::Vector3{0, lookAtHeight, 0};
  const engine::Vector3 back = engine::Quaternion::Euler(orbitPitch_, orbitYaw_, 0) * engine::Vector3::forward();
  // Positive pitch points `back` downwards, so subtracting it lifts the camera: 30° at 7 m puts it
  // 3.5 m above the pivot.
  transform().setPosition(pivot - back * orbitDistance);
  LookAt(transform(), pivot);
}
