#pragma once
// The common ground of the touch controls a finger holds and moves (graded
// pedal, steering wheel, joystick): one finger owns the control from its
// press to its release, the control follows it from the first pixel moved,
// and a hidden control lets go. Subclasses say what a press, a move and a
// release do.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"

class TouchDrag : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
 public:
  [[nodiscard]] bool pressing() const { return pressing_; }

  void OnPointerDown(engine::PointerEvent& eventData) final;
  void OnInitializePotentialDrag(engine::PointerEvent& eventData) final;
  void OnDrag(engine::PointerEvent& eventData) final;
  void OnPointerUp(engine::PointerEvent& eventData) final;
  void Hidden() override;

 protected:
  // Canvas positions of the owning finger.
  virtual void Pressed(engine::Vector2 position) = 0;
  virtual void Moved(engine::Vector2 position) = 0;
  // The finger lifted, or the control was hidden.
  virtual void Released() {}

 private:
  bool pressing_ = false;
  int pointerId_ = 0;
};
