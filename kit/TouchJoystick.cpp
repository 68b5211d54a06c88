/*
 * Turns the finger's offset from the pad's centre into a stick value and a knob position.
 */
#include "kit/TouchJoystick.h"

#include "engine/ui/UiRect.h"

void TouchJoystick::Follow(engine::Vector2 pointer) {
  const auto* rect = Find<engine::UiRect>();
  const engine::Rect r = rect != nullptr ? rect->canvasRect() : engine::Rect{};
  const float reach = radius > 0 ? radius : r.width * 0.5F;
  if (reach <= 0) return;
  engine::Vector2 push = pointer - r.center();
  const float length = push.magnitude();
  // Shortening keeps the direction: with reach 50, a push of (60, 80) becomes (30, 40) and the
  // value (0.6, −0.8).
  if (length > reach) push = push * (reach / length);
  // Screen y grows downwards; the stick's y is up.
  value_ = {push.x / reach, -push.y / reach};
  if (engine::SceneObject* k = knob.get()) k->transform().localPosition = {push.x, push.y, 0};
}

void TouchJoystick::LetGo() {
  value_ = {};
  if (engine::SceneObject* k = knob.get()) k->transform().localPosition = {};
}
