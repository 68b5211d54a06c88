#include "kit/CameraBody.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace {

void SetWorldY(engine::Transform& t, float y) {
  engine::Vector3 p = t.position();
  p.y = y;
  t.setPosition(p);
}

}  // namespace

void CameraBody::Wake() { currentY_ = previousY_ = drawnY_ = transform().position().y; }

void CameraBody::AdoptMoves() {
  const float y = transform().position().y;
  if (y == drawnY_) return;
  previousY_ = currentY_ = drawnY_ = y;
  velocityY_ = 0;
}

float CameraBody::PhysicsY() {
  AdoptMoves();
  return currentY_;
}

void CameraBody::StepTo(float y) {
  AdoptMoves();
  previousY_ = currentY_;
  currentY_ = y;
  // Inside a physics step the transform shows the physics height.
  SetWorldY(transform(), y);
  drawnY_ = transform().position().y;
}

void CameraBody::Tick() {
  AdoptMoves();
  float y = currentY_;
  if (interpolation == BodyInterpolation::Interpolate) {
    const engine::TimeState& time = engine::Engine::current().time();
    // The frame lies this far past the last physics step, in steps.
    const float alpha = time.physicsStep > 0 ? static_cast<float>(time.accumulator) / time.physicsStep : 1.0F;
    y = engine::Lerp(previousY_, currentY_, alpha);
  }
  SetWorldY(transform(), y);
  drawnY_ = transform().position().y;
}
