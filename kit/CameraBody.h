#pragma once
// The small physics body a camera rides on (the hood camera): its height,
// vertical speed and mass. The ground-plane physics knows nothing of it; it
// moves up and down only through its CameraJoint, one step per
// physics step, and stays where its transform puts it when it has no joint.
//
// With interpolation on, the height drawn each frame is blended between the
// last two physics steps, so the camera glides at any frame rate. A body
// moved by code (the transform set directly) takes the new height at once and
// forgets the blend.

#include "engine/Component.h"

enum class BodyInterpolation { None, Interpolate };

class CameraBody : public engine::Component {
 public:
  float mass = 1.0F;  // kg
  bool useGravity = true;
  BodyInterpolation interpolation = BodyInterpolation::Interpolate;

  [[nodiscard]] float velocityY() const { return velocityY_; }
  void setVelocityY(float v) { velocityY_ = v; }

  // The physics height (world y) after the last step; adopts a height set
  // through the transform since then.
  [[nodiscard]] float PhysicsY();
  // Ends a physics step at world height `y`.
  void StepTo(float y);

  void Wake() override;
  void Tick() override;

 private:
  // Takes the transform's height as the body's when code moved it.
  void AdoptMoves();

  float velocityY_ = 0;
  float previousY_ = 0;  // physics height one step ago
  float currentY_ = 0;   // physics height now
  float drawnY_ = 0;     // the height last written to the transform
};
