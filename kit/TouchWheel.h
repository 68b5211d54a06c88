#pragma once
// The on-screen steering wheel of the touch controls: a finger on the wheel
// turns it as it circles the wheel's centre, up to `maximumSteeringAngle`
// either way; let go, it turns back to the centre at `releaseResetSpeed`.
// Clockwise on screen steers right. The picture turns with the object's
// rotation about the screen's axis.

#include "kit/TouchDrag.h"

class TouchWheel : public TouchDrag {
 public:
  float maximumSteeringAngle = 270.0F;  // degrees
  float releaseResetSpeed = 360.0F;     // degrees per second
  // A finger this close to the centre (in canvas pixels) cannot say which
  // way it turns, so it holds the wheel where it is.
  float centreDeadRadius = 8.0F;

  // −1 (full left) to 1 (full right).
  [[nodiscard]] float input() const { return angle_ / maximumSteeringAngle; }
  [[nodiscard]] float angle() const { return angle_; }

  void Tick() override;
  void Hidden() override;

 protected:
  void Grabbed(engine::Vector2 position) override;
  void Moved(engine::Vector2 position) override;

 private:
  [[nodiscard]] engine::Vector2 Centre() const;
  // The finger's angle around the centre in degrees, clockwise on screen; none near the centre.
  [[nodiscard]] bool FingerAngle(engine::Vector2 pointer, float& degrees) const;
  void ShowAngle();

  float angle_ = 0;
  float lastFingerAngle_ = 0;
  bool haveFingerAngle_ = false;
};
