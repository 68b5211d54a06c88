#include "kit/TouchWheel.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/UiRect.h"

engine::Vector2 TouchWheel::Centre() const {
  if (const auto* rect = Find<engine::UiRect>()) return rect->canvasRect().center();
  const engine::Vector3 p = transform().position();
  return {p.x, p.y};
}

bool TouchWheel::FingerAngle(engine::Vector2 pointer, float& degrees) const {
  const engine::Vector2 d = pointer - Centre();
  if (d.magnitude() < centreDeadRadius) return false;
  // Canvas y grows downwards, so atan2 grows clockwise on screen.
  degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
  return true;
}

void TouchWheel::Grabbed(engine::Vector2 position) { haveFingerAngle_ = FingerAngle(position, lastFingerAngle_); }

void TouchWheel::Moved(engine::Vector2 position) {
  float now = 0;
  if (!FingerAngle(position, now)) return;
  if (haveFingerAngle_) {
    // The shorter way round: a finger crossing the left side goes from
    // +180 to −180 degrees without turning the wheel a whole turn.
    float turn = now - lastFingerAngle_;
    if (turn > 180.0F) turn -= 360.0F;
    if (turn < -180.0F) turn += 360.0F;
    angle_ = engine::Clamp(angle_ + turn, -maximumSteeringAngle, maximumSteeringAngle);
    ShowAngle();
  }
  lastFingerAngle_ = now;
  haveFingerAngle_ = true;
}

void TouchWheel::Tick() {
  if (pressing() || angle_ == 0) return;
  const float step = releaseResetSpeed * engine::Time::delta();
  angle_ = std::fabs(angle_) <= step ? 0.0F : angle_ - std::copysign(step, angle_);
  ShowAngle();
}

void TouchWheel::Hidden() {
  TouchDrag::Hidden();
  angle_ = 0;
  ShowAngle();
}

void TouchWheel::ShowAngle() {
  // Canvas y grows downwards, so a clockwise turn on screen is a positive
  // angle about the axis pointing into the screen.
  transform().localRotation = engine::Quaternion::Euler(0, 0, angle_);
}
