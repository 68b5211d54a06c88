#pragma once
// The kit's camera: it follows the player's car in one of three modes.
//   Chase        behind and above the car, swinging round after it;
//   FirstPerson  on the car's hood camera (DRV_HoodCamera), or at
//                `hoodOffset` on a car that has none;
//   Orbit        round the car at angles the player drags (Orbit()).
// ChangeCamera() steps to the next mode, Chase → FirstPerson → Orbit → Chase.
//
// In the garage the camera may carry the showroom behaviour
// (ShowroomCamera on the same object); while that is switched on it
// places the camera and this component keeps still.
//
// The camera moves in the after-all step of each frame, once the car has
// moved and the hood camera has drawn its height.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ShowroomCamera;
class DRV_HoodCamera;

enum class CameraMode { Chase, FirstPerson, Orbit };

class DRV_Camera : public engine::Component {
 public:
  static constexpr int kModeCount = 3;

  // Chase.
  float distance = 6.0F;      // m behind the car
  float height = 2.0F;        // m above it
  float lookAtHeight = 1.0F;  // m above the car's origin that the camera looks at
  float rotationDamping = 3.0F;
  float heightDamping = 2.0F;
  // First person, on a car without a hood camera: in the car's own space.
  engine::Vector3 hoodOffset{0.0F, 1.15F, 0.4F};
  // Orbit.
  float orbitDistance = 7.0F;
  float orbitSpeed = 0.3F;  // degrees per pixel dragged
  float minOrbitPitch = -5.0F;
  float maxOrbitPitch = 60.0F;

  [[nodiscard]] CameraMode cameraMode() const { return cameraMode_; }
  // The next mode in order.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode);

  // The car to follow; nullptr follows nothing (the camera keeps still).
  void SetTarget(engine::SceneObject* car);
  [[nodiscard]] engine::SceneObject* target() const { return target_.get(); }

  // A drag of the orbit view, in canvas pixels.
  void Orbit(engine::Vector2 dragPixels);
  [[nodiscard]] float orbitYaw() const { return orbitYaw_; }
  [[nodiscard]] float orbitPitch() const { return orbitPitch_; }

  // The showroom behaviour on this camera, or nullptr when it has none.
  [[nodiscard]] ShowroomCamera* showroom() const;
  // The target's active hood camera, or nullptr.
  [[nodiscard]] DRV_HoodCamera* hoodCamera() const;

  void AfterTick() override;

  // Turns `t` to look at `point` with the horizon level.
  static void LookAt(engine::Transform& t, engine::Vector3 point);

 private:
  void ResetView();
  void Chase(float dt);
  void FirstPerson();
  void OrbitView();

  engine::Ref<engine::SceneObject> target_;
  CameraMode cameraMode_ = CameraMode::Chase;
  bool needsReset_ = true;  // the next step places the view at once
  float chaseYaw_ = 0;
  float chaseHeight_ = 0;
  float orbitYaw_ = 0;
  float orbitPitch_ = 15.0F;
};
