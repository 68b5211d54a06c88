/*
 * Follows one finger by its id and passes its press, moves and release to the subclass hooks.
 */
#include "kit/TouchDrag.h"

void TouchDrag::Pressed(engine::PointerEvent& event) {
  pressing_ = true;
  finger_ = event.finger;
  Grabbed(event.position);
}

void TouchDrag::DragArmed(engine::PointerEvent& event) { event.waitsForThreshold = false; }

void TouchDrag::Dragged(engine::PointerEvent& event) {
  // A second finger sliding elsewhere does not move the control.
  if (pressing_ && event.finger == finger_) Moved(event.position);
}

void TouchDrag::Released(engine::PointerEvent& event) {
  if (!pressing_ || event.finger != finger_) return;
  // Cleared before the hook runs, so LetGo already sees pressing() as false.
  pressing_ = false;
  LetGo();
}

void TouchDrag::Hidden() {
  pressing_ = false;
  LetGo();
}
