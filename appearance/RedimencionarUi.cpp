#include "appearance/RedimencionarUi.h"

#include <algorithm>

#include "appearance/ControlLayout.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

// Capped first, then raised: a bound pair out of order still ends at the minimum.
float Bounded(float v) { return std::max(std::min(v, RedimencionarUi::kMaxScale), RedimencionarUi::kMinScale); }

}  // namespace

engine::Vector3 RedimencionarUi::ScaleFor(engine::Vector3 fromScale, float upwards) {
  const float d = upwards * kScalePerPixel;
  return {Bounded(fromScale.x + d), Bounded(fromScale.y + d), Bounded(fromScale.z + d)};
}

void RedimencionarUi::Wake() {
  engine::SceneObject* control = btnFilho.get();
  if (control == nullptr) return;
  if (!ControlLayout::OriginalScale(control->name())) {
    ControlLayout::SetOriginalScale(control->name(), control->transform().localScale.x);
  }
}

void RedimencionarUi::Pressed(engine::PointerEvent& event) {
  isDragging = true;
  initialMousePos = event.position;
  initialButtonScale = transform().localScale;
}

void RedimencionarUi::Dragged(engine::PointerEvent& event) {
  engine::SceneObject* control = btnFilho.get();
  if (!isDragging || control == nullptr) return;
  // Canvas y grows downwards: a finger moving up has a smaller y.
  control->transform().localScale = ScaleFor(initialButtonScale, initialMousePos.y - event.position.y);
}

void RedimencionarUi::Released(engine::PointerEvent& /*event*/) { isDragging = false; }

void RedimencionarUi::DragEnded(engine::PointerEvent& /*event*/) {
  if (const engine::SceneObject* control = btnFilho.get()) {
    ControlLayout::SetScale(control->name(), control->transform().localScale.x);
  }
}
