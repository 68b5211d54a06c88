#pragma once
// A scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1).
// Setting the value, from code or by the pointer, raises onValueChanged only
// when it changes. A drag moves the handle with the pointer, keeping the
// point where it was grabbed under the finger; a press on the track outside
// the handle centres the handle there.

#include "engine/Object.h"
#include "engine/ui/Control.h"
#include "engine/ui/SlideAxis.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class Scrollbar final : public Control {
 public:
  ValueChangedEvent<Scrollbar, float> onValueChanged{*this};
  Ref<UiRect> handleRect;

  [[nodiscard]] float value() const { return value_; }
  // Clamped to 0..1 and to the steps when there are some; a NaN is ignored.
  void setValue(float v) { Set(v, true); }
  void SetValueQuietly(float v) { Set(v, false); }

  [[nodiscard]] float size() const { return size_; }
  void setSize(float s);
  // 0 or 1: any position; n > 1: n evenly spaced positions.
  [[nodiscard]] int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int steps);
  [[nodiscard]] SlideDirection direction() const { return direction_; }
  void setDirection(SlideDirection d);

  void Wake() override;
  [[nodiscard]] unsigned pointerEvents() const override {
    return Control::pointerEvents() | kDragArmed | kDragBegan | kDragged;
  }
  void Pressed(PointerEvent& event) override;
  void DragBegan(PointerEvent& event) override;
  void Dragged(PointerEvent& event) override;
  void DragArmed(PointerEvent& event) override;

 private:
  [[nodiscard]] float Clamped(float v) const;
  void Set(float v, bool notify);
  // The value that puts the handle's centre at normalised position `t`.
  [[nodiscard]] float ValueForCentre(float t) const;
  [[nodiscard]] float PointerAt(Vector2 position) const;
  void UpdateVisuals();

  float value_ = 0;
  float size_ = 0.2F;
  int steps_ = 0;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  float grabOffset_ = 0;  // pointer minus handle centre, normalised, at the start of a drag
};

}  // namespace engine
