#include "kit/DRV_UIController.h"

void DRV_UIController::OnPointerDown(engine::PointerEventData& eventData) {
  pressing_ = true;
  pointerId_ = eventData.pointerId;
  ++pressCount_;
}

void DRV_UIController::OnPointerUp(engine::PointerEventData& eventData) {
  // A second finger lifted elsewhere does not release the button.
  if (eventData.pointerId == pointerId_) pressing_ = false;
}

void DRV_UIController::OnDisable() { pressing_ = false; }
