#pragma once
// One on-screen button of the touch controls (gas, brake, a steering side,
// handbrake, nitrous, a gear button): pressed while a finger is down on it.
// Put it on an object that has a UiRect and a raycast-target picture.

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

class TouchButton : public engine::Component, public engine::PointerTarget {
 public:
  // 1 while pressed, else 0.
  [[nodiscard]] float input() const { return pressing_ ? 1.0F : 0.0F; }
  [[nodiscard]] bool pressing() const { return pressing_; }
  // Presses since the control was made; a change of it is a new press, even
  // one that began and ended between two frames.
  [[nodiscard]] int pressCount() const { return pressCount_; }

  [[nodiscard]] unsigned pointerEvents() const override { return kPressed | kReleased; }
  void Pressed(engine::PointerEvent& event) override;
  void Released(engine::PointerEvent& event) override;
  // A hidden button lets go: nothing can lift a finger from it any more.
  void Hidden() override;

 private:
  bool pressing_ = false;
  int finger_ = 0;
  int pressCount_ = 0;
};
