#include "kit/TouchButton.h"

void TouchButton::OnPointerDown(engine::PointerEvent& eventData) {
  pressing_ = true;
  pointerId_ = eventData.pointerId;
  ++pressCount_;
}

void TouchButton::OnPointerUp(engine::PointerEvent& eventData) {
  // A second finger lifted elsewhere does not release the button.
  if (eventData.pointerId == pointerId_) pressing_ = false;
}

void TouchButton::Hidden() { pressing_ = false; }
