/*
 * Filters pointer events down to the owning finger and passes them to the subclass hooks.
 */
#include "kit/DRV_UIDragControl.h"

void DRV_UIDragControl::OnPointerDown(engine::PointerEventData& eventData) {
  pressing_ = true;
  pointerId_ = eventData.pointerId;
  Pressed(eventData.position);
}

void DRV_UIDragControl::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

void DRV_UIDragControl::OnDrag(engine::PointerEventData& eventData) {
  // A second finger sliding elsewhere does not move the control.
  if (pressing_ && eventData.pointerId == pointerId_) Moved(eventData.position);
}

void DRV_UIDragControl::OnPointerUp(engine::PointerEventData& eventData) {
  // After OnDisable a late lift stops here, so Released does not run twice.
  if (!pressing_ || eventData.pointerId != pointerId_) return;
  pressing_ = false;
  Released();
}

void DRV_UIDragControl::OnDisable() {
  pressing_ = false;
  // Runs even when nothing was pressed; overrides must allow that.
  Released();
}
