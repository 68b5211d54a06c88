#pragma once
// The hood camera's place on a car: a child object of the car carrying a
// small body (CameraBody) tied to the car by a CameraJoint, so
// the first-person view bobs a little with the car instead of being nailed to
// it. The kit's camera sits here in first-person mode.
//
// FixShake is the kit's cure for the shake seen when the view jumps to the
// hood: for one physics step the body draws its physics height unblended,
// then blending resumes from the new place.

#include "engine/Component.h"
#include "engine/Routine.h"

class CameraBody;
class CameraJoint;

class DRV_HoodCamera : public engine::Component {
 public:
  // The camera's own body and its joint to the car, when it has them.
  [[nodiscard]] CameraBody* body() const;
  [[nodiscard]] CameraJoint* joint() const;

  // Called by the kit's camera when it resets to the hood view. Nothing
  // happens while the hood camera's object is inactive.
  void FixShake();

 private:
  engine::Routine FixShakeSteps();
};
