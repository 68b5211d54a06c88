#pragma once
// Takes drags and does nothing with them: on a backdrop, a drag that starts
// there goes no further (it neither reaches what lies behind nor turns the
// view).

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

class UiGirarBoneco : public engine::Component, public engine::PointerTarget {
 public:
  [[nodiscard]] unsigned pointerEvents() const override { return kDragged | kDragEnded; }
  void Dragged(engine::PointerEvent& /*event*/) override {}
  void DragEnded(engine::PointerEvent& /*event*/) override {}
};
