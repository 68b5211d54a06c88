#pragma once
// The camera's showroom behaviour in the garage: while switched on (the
// component enabled) it circles the car on show, slowly on its own and at the
// player's pace while they drag (Orbit()). The garage switches it on while
// cars are browsed and off when one is chosen for driving; meanwhile the
// kit's camera (DRV_Camera, on the same object) keeps still.

#include "engine/Component.h"
#include "engine/Math.h"

class ShowroomCamera : public engine::Component {
 public:
  float distance = 6.5F;         // m from the car's centre
  float pivotHeight = 0.7F;      // m above the car's origin
  float autoRotateSpeed = 8.0F;  // degrees per second while nobody drags
  float idleSeconds = 2.0F;      // after a drag, the wait before turning on its own
  float dragSpeed = 0.3F;        // degrees per pixel
  float minPitch = 2.0F;
  float maxPitch = 45.0F;

  [[nodiscard]] float yaw() const { return yaw_; }
  [[nodiscard]] float pitch() const { return pitch_; }

  // A drag of the view, in canvas pixels.
  void Orbit(engine::Vector2 dragPixels);

  void AfterTick() override;

 private:
  float yaw_ = 135.0F;
  float pitch_ = 12.0F;
  float idle_ = 1e9F;  // seconds since the last drag
};
