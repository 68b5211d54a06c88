#pragma once
// The on-screen joystick of the touch controls: a finger pressed on the pad
// pushes the knob from the pad's centre, at most `radius` pixels (half the
// pad's width when 0); its sideways push steers. Lifted, the knob returns to
// the centre at once.

#include "engine/Object.h"
#include "kit/TouchDrag.h"

class TouchJoystick : public TouchDrag {
 public:
  float radius = 0;
  // The knob's picture, moved with the finger; may be empty.
  engine::Ref<engine::SceneObject> knob;

  // Each axis −1..1: x to the right, y upwards on screen.
  [[nodiscard]] engine::Vector2 value() const { return value_; }
  [[nodiscard]] float inputHorizontal() const { return value_.x; }
  [[nodiscard]] float inputVertical() const { return value_.y; }

 protected:
  void Grabbed(engine::Vector2 position) override { Follow(position); }
  void Moved(engine::Vector2 position) override { Follow(position); }
  void LetGo() override;

 private:
  void Follow(engine::Vector2 pointer);

  engine::Vector2 value_;
};
