/*
 * Keeps the last two physics heights and draws a blend of them, so the transform may show a height
 * that differs from the physics one. Reading, stepping and drawing each begin by comparing the
 * transform with the height last written. A difference means other code moved the object, which
 * also stops its vertical motion.
 */
#include "kit/DRV_CameraBody.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace {

void SetWorldY(engine::Transform& t, float y) {
  engine::Vector3 p = t.position();
  p.y = y;
  t.setPosition(p);
}

}  // namespace

void DRV_CameraBody::Awake() { currentY_ = previousY_ = drawnY_ = transform().position().y; }

void DRV_CameraBody::AdoptMoves() {
  const float y = transform().position().y;
  if (y == drawnY_) return;
  previousY_ = currentY_ = drawnY_ = y;
  velocityY_ = 0;
}

float DRV_CameraBody::PhysicsY() {
  AdoptMoves();
  return currentY_;
}

void DRV_CameraBody::StepTo(float y) {
  AdoptMoves();
  previousY_ = currentY_;
  currentY_ = y;
  // Inside a physics step the transform shows the physics height.
  SetWorldY(transform(), y);
  // Read back rather than copied from y, since AdoptMoves compares exactly and would take a
  // rounding difference for a move.
  drawnY_ = transform().position().y;
}

void DRV_CameraBody::Update() {
  AdoptMoves();
  float y = currentY_;
  if (interpolation == DRV_BodyInterpolation::Interpolate) {
    const engine::TimeState& time = engine::Engine::current().time();
    // The frame lies this far past the last physics step, in steps.
    const float alpha = time.fixedDeltaTime > 0 ? static_cast<float>(time.accumulator) / time.fixedDeltaTime : 1.0F;
    // Heights 1.0 and 1.2 with alpha 0.25 draw 1.05.
    y = engine::Lerp(previousY_, currentY_, alpha);
  }
  SetWorldY(transform(), y);
  drawnY_ = transform().position().y;
}
