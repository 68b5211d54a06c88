#include "kit/TouchButton.h"

void TouchButton::Pressed(engine::PointerEvent& event) {
  pressing_ = true;
  finger_ = event.finger;
  ++pressCount_;
}

void TouchButton::Released(engine::PointerEvent& event) {
  // A second finger lifted elsewhere does not release the button.
  if (event.finger == finger_) pressing_ = false;
}

void TouchButton::Hidden() { pressing_ = false; }
