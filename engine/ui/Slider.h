#pragma once
// A slider between minValue and maxValue. Its value is always in range (and
// a whole number when asked); setting it, from code or by the pointer, raises
// onValueChanged only when the value actually changes. A press on the slider
// moves the value to the pointer at once and a drag makes it follow.
//
// The optional fill and handle (children of an area, usually the slider
// itself) are placed for the value, so the front end draws them where the
// value says.

#include "engine/Object.h"
#include "engine/ui/Control.h"
#include "engine/ui/SlideAxis.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class Slider final : public Control {
 public:
  ValueChangedEvent<Slider, float> onValueChanged{*this};
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;

  [[nodiscard]] float minValue() const { return min_; }
  [[nodiscard]] float maxValue() const { return max_; }
  [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding brings the value into it (with the event
  // when that changes the value).
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool whole);

  [[nodiscard]] float value() const { return value_; }
  // A NaN is ignored.
  void setValue(float v) { Set(v, true); }
  void SetValueQuietly(float v) { Set(v, false); }
  // 0 at minValue, 1 at maxValue.
  [[nodiscard]] float normalizedValue() const;
  void setNormalizedValue(float t);

  [[nodiscard]] SlideDirection direction() const { return direction_; }
  void setDirection(SlideDirection d);

  void Wake() override;
  [[nodiscard]] unsigned pointerEvents() const override { return Control::pointerEvents() | kDragArmed | kDragged; }
  void Pressed(PointerEvent& event) override;
  void Dragged(PointerEvent& event) override;
  void DragArmed(PointerEvent& event) override;

 private:
  [[nodiscard]] float Clamped(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vector2 position);
  void UpdateVisuals();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  SlideDirection direction_ = SlideDirection::LeftToRight;
};

}  // namespace engine
