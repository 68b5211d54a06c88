#pragma once
// The hood camera's place on a car: a child object of the car carrying a
// small body (CameraBody) tied to the car by a CameraJoint, so
// the first-person view bobs a little with the car instead of being nailed to
// it. The kit's camera sits here in first-person mode.
//
// FixShake is the kit's cure for the shake seen when the view jumps to the
// hood: for one physics step the body draws its physics height unblended,
// then blending resumes from the new place.
//
// The menu lock: while cars stand still in the garage and are switched, the
// joint would let the camera sink or drift between switches. A capture
// remembers the camera's local height, pins the joint's vertical motion (and
// may let go of the car altogether) and, while the camera is active, one
// routine puts that height back after every physics step. Deactivating the
// camera pauses the routine; activating it again resumes the lock with the
// same height. RestoreJointForGameplay gives the joint back its motion, its
// car and its automatic connected anchor.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/CameraJoint.h"

namespace engine {
class Body;
}  // namespace engine

class CameraBody;

class DRV_HoodCamera : public engine::Component {
 public:
  static constexpr const char* kObjectName = "HoodCamera";
  // Where a car's hood camera sits, in the car's space.
  static constexpr engine::Vector3 kPlace{0.0F, 1.15F, 0.4F};

  // A hood camera on `car`: its body, its joint to the car's body, and this.
  static DRV_HoodCamera& Mount(engine::SceneObject& car, engine::Body* carBody, engine::Vector3 place = kPlace);

  // The camera's own body and its joint to the car, when it has them.
  [[nodiscard]] CameraBody* body() const;
  [[nodiscard]] CameraJoint* joint() const;

  // Called by the kit's camera when it resets to the hood view. Nothing
  // happens while the hood camera's object is inactive.
  void FixShake();

  // ---- the menu lock
  // Holds the current local height; with breakConnection the joint lets go
  // of the car and hangs on its present place in the world.
  void CaptureAndLockImmediate(bool breakConnection);
  void EnableMenuLock();
  void ApplyLockedY();
  void RestoreJointForGameplay();

  [[nodiscard]] bool locked() const { return initializedInMenu; }
  [[nodiscard]] float lockedHeight() const { return capturedLocalY; }
  // The height routine is running.
  [[nodiscard]] bool forcingHeight() const { return static_cast<bool>(routine_); }
  // What a restore reconnects the joint to.
  [[nodiscard]] engine::Body* restoreBody() const { return storedConnectedBody.get(); }

  void Wake() override;
  void Shown() override;
  void Hidden() override;

 private:
  engine::Routine FixShakeSteps();
  engine::Routine ForceHeight();
  void StopHeightRoutine();

  bool initializedInMenu = false;
  float capturedLocalY = 0;
  engine::Ref<CameraBody> rb;
  engine::Ref<CameraJoint> cj;
  JointMotion originalYMotion = JointMotion::Limited;
  bool hasOriginalYMotion = false;
  engine::Ref<engine::Body> storedConnectedBody;
  bool storedAutoConfigureConnectedAnchor = true;
  engine::RoutineHandle routine_;
  bool forceYInMenu = false;
};
