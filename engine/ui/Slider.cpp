/*
 * Keeps a value inside a configurable range and places the fill and handle to show it. Pointer
 * presses and drags become a fraction of the track, then a value through setNormalizedValue, and
 * end in Set like values set from code. Set stores, redraws and notifies only on a change, so
 * setters that alter the range or direction redraw by themselves.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
  // The range may run backwards (min_ above max_), and std::clamp requires its bounds in order.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  float out = std::clamp(v, lo, hi);
  // Rounding can leave the range, so it is clamped again: with hi at 2.5, a value of 2.5 rounds to
  // 3 and returns to 2.5.
  if (wholeNumbers_) out = std::clamp(std::round(out), lo, hi);
  return out;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  onValueChanged.Change(value_, Clamped(v), notify, [this] { UpdateVisuals(); });
}

void Slider::setMinValue(float v) {
  if (std::isnan(v) || v == min_) return;
  min_ = v;
  Set(value_, true);
  // Set skips the redraw when the value stays the same, yet its place on the track has moved: 5 in
  // 0..10 sits at 0.5, but in 4..10 at about 0.17.
  UpdateVisuals();
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v) || v == max_) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
  if (whole == wholeNumbers_) return;
  wholeNumbers_ = whole;
  Set(value_, true);
}

// An empty range would divide by zero. A backwards range still works: min_ 10, max_ 0 and value
// 7.5 give -2.5 / -10 = 0.25.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0F : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) return;
  setValue(min_ + (max_ - min_) * Clamp01(t));
}

void Slider::setDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = Clamp01(normalizedValue());
  if (UiRect* fill = fillRect.get()) {
    if (const UiRect* area = SlideAxis::AreaOf(*fill))
      fill->setRect(SlideAxis::Segment(area->size(), direction_, 0, t));
  }
  if (UiRect* handle = handleRect.get()) {
    if (const UiRect* area = SlideAxis::AreaOf(*handle)) {
      handle->setRect(SlideAxis::CenteredAt(area->size(), direction_, t, handle->size()));
    }
  }
}

void Slider::FollowPointer(Vector2 position) {
  // The handle's area takes precedence over the fill's; with neither part, Track falls back to the
  // slider's own rectangle.
  const UiRect* part = handleRect.get() != nullptr ? handleRect.get() : fillRect.get();
  setNormalizedValue(SlideAxis::NormalizedAt(SlideAxis::Track(*this, part), direction_, position));
}

void Slider::Wake() {
  Control::Wake();
  UpdateVisuals();
}

void Slider::Pressed(PointerEvent& event) {
  Control::Pressed(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  FollowPointer(event.position);
}

void Slider::Dragged(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  FollowPointer(event.position);
}

// A slider follows the finger from the first pixel.
void Slider::DragArmed(PointerEvent& event) { event.waitsForThreshold = false; }

}  // namespace engine
