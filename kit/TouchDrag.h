#pragma once
// The common ground of the touch controls a finger holds and moves (graded
// pedal, steering wheel, joystick): one finger owns the control from its
// press to its release, the control follows it from the first pixel moved,
// and a hidden control lets go. Subclasses say what a press, a move and a
// release do.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerTarget.h"

class TouchDrag : public engine::Component, public engine::PointerTarget {
 public:
  [[nodiscard]] bool pressing() const { return pressing_; }

  [[nodiscard]] unsigned pointerEvents() const final { return kPressed | kDragArmed | kDragged | kReleased; }
  void Pressed(engine::PointerEvent& event) final;
  void DragArmed(engine::PointerEvent& event) final;
  void Dragged(engine::PointerEvent& event) final;
  void Released(engine::PointerEvent& event) final;
  void Hidden() override;

 protected:
  // Canvas positions of the owning finger.
  virtual void Grabbed(engine::Vector2 position) = 0;
  virtual void Moved(engine::Vector2 position) = 0;
  // The finger lifted, or the control was hidden.
  virtual void LetGo() {}

 private:
  bool pressing_ = false;
  int finger_ = 0;
};
