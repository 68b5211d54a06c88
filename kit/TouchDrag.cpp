#include "kit/TouchDrag.h"

void TouchDrag::OnPointerDown(engine::PointerEvent& eventData) {
  pressing_ = true;
  pointerId_ = eventData.pointerId;
  Pressed(eventData.position);
}

void TouchDrag::OnInitializePotentialDrag(engine::PointerEvent& eventData) { eventData.useDragThreshold = false; }

void TouchDrag::OnDrag(engine::PointerEvent& eventData) {
  // A second finger sliding elsewhere does not move the control.
  if (pressing_ && eventData.pointerId == pointerId_) Moved(eventData.position);
}

void TouchDrag::OnPointerUp(engine::PointerEvent& eventData) {
  if (!pressing_ || eventData.pointerId != pointerId_) return;
  pressing_ = false;
  Released();
}

void TouchDrag::Hidden() {
  pressing_ = false;
  Released();
}
