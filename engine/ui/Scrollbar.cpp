/*
 * Turns pointer positions and code-set values into a value from 0 to 1 and places the handle to
 * match. Value changes go through Set, which clamps and snaps them and lets onValueChanged.Change
 * refresh the handle before listeners run. Positions are fractions of the track, while the value
 * covers only the room the handle leaves free, so the methods convert between the two using size_.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Scrollbar::Clamped(float v) const {
  float out = Clamp01(v);
  if (steps_ > 1) {
    const auto intervals = static_cast<float>(steps_ - 1);
    // Snaps to the nearest step: with 5 steps there are 4 intervals, so 0.6 becomes round(2.4) / 4
    // = 0.5.
    out = std::round(out * intervals) / intervals;
  }
  return out;
}

void Scrollbar::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  onValueChanged.Change(value_, Clamped(v), notify, [this] { UpdateVisuals(); });
}

void Scrollbar::setSize(float s) {
  if (std::isnan(s)) return;
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
  steps_ = std::max(0, steps);
  // Re-applies the current value so that it snaps to the new steps, notifying listeners if it
  // moves.
  Set(value_, true);
}

void Scrollbar::setDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  UiRect* handle = handleRect.get();
  if (handle == nullptr) return;
  const UiRect* area = SlideAxis::AreaOf(*handle);
  if (area == nullptr) return;
  // The handle's leading edge travels only over 1 - size_, so at value 1 and size 0.2 it spans 0.8
  // to 1 and stays on the track.
  const float start = value_ * (1.0F - size_);
  handle->setRect(SlideAxis::Segment(area->size(), direction_, start, start + size_));
}

float Scrollbar::ValueForCentre(float t) const {
  const float room = 1.0F - size_;
  // Inverse of the placement in UpdateVisuals: centre 0.5 with size 0.2 gives (0.5 - 0.1) / 0.8 =
  // 0.5. A full-size handle has no room to move and would divide by zero, hence the 0. The result
  // may fall outside 0..1; Set clamps it.
  return room > 0.0F ? (t - size_ / 2) / room : 0.0F;
}

float Scrollbar::PointerAt(Vector2 position) const {
  return SlideAxis::NormalizedAt(SlideAxis::Track(*this, handleRect.get()), direction_, position);
}

void Scrollbar::Wake() {
  Control::Wake();
  UpdateVisuals();
}

void Scrollbar::Pressed(PointerEvent& event) {
  Control::Pressed(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  const float at = PointerAt(event.position);
  const float start = value_ * (1.0F - size_);
  // A press on the handle itself leaves the value alone, so grabbing it causes no jump.
  if (at < start || at > start + size_) setValue(ValueForCentre(at));
}

void Scrollbar::DragBegan(PointerEvent& event) {
  const float centre = value_ * (1.0F - size_) + size_ / 2;
  // Measured from where the press happened, since the pointer may have moved by now. With the
  // centre at 0.5 and a press at 0.55 the offset is 0.05, which Dragged subtracts from later
  // positions.
  grabOffset_ = PointerAt(event.pressedAt) - centre;
}

void Scrollbar::Dragged(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  setValue(ValueForCentre(PointerAt(event.position) - grabOffset_));
}

void Scrollbar::DragArmed(PointerEvent& event) { event.waitsForThreshold = false; }

}  // namespace engine
