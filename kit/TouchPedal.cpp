#include "kit/TouchPedal.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

void TouchPedal::Follow(engine::Vector2 pointer) {
  const auto* rect = Find<engine::UiRect>();
  if (rect == nullptr || rect->canvasRect().height <= 0) {
    input_ = 1.0F;  // no extent to grade by: a plain button
    return;
  }
  const engine::Rect r = rect->canvasRect();
  // Canvas y grows downwards: the top edge is full input.
  const float fromBottom = (r.y + r.height - pointer.y) / r.height;
  input_ = std::max(minimumInput, engine::Clamp01(fromBottom));
}
