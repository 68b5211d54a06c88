/*
 * Turns an engine camera into a flat map view and converts between ground metres and window pixels
 * with it. Follow chooses the centre, heading and scale from the kind of camera it is given, and
 * the constructor derives the forward and right axes from that heading. ToWindow, ToGround and
 * MayShow only read this state, so a view describes the camera at the moment it was built.
 */
#include "app/window/TopDownView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "kit/DRV_Camera.h"
#include "kit/ShowroomCamera.h"

namespace {

// Metres of ground the window's height spans in each way of framing.
constexpr double kChaseSpan = 45;
constexpr double kChaseLead = 7;  // metres ahead of the car at the centre
constexpr double kHoodSpan = 30;
constexpr double kHoodLead = 11;
constexpr double kOrbitSpanPerDistance = 2.2;
constexpr double kShowroomSpanPerDistance = 1.4;
constexpr double kPlainLookLimit = 200;  // metres to the ground point a plain camera frames at most

// Drops the height: world x and z become the two ground coordinates.
TrackVec Ground(engine::Vector3 v) { return {v.x, v.z}; }

}  // namespace

TopDownView::TopDownView(engine::Vector2 windowSize, TrackVec centre, double heading, double pixelsPerMetre)
    : windowSize_(windowSize),
      centre_(centre),
      heading_(heading),
      pixelsPerMetre_(pixelsPerMetre),
      forward_(TrackVec::FromHeading(heading)),
      right_(TrackVec::FromHeading(heading).right()) {}

TopDownView TopDownView::Follow(const engine::Camera* camera, engine::Vector2 windowSize) {
  // At least one pixel, so a window with no height still gives a scale above zero, which ToGround
  // and MayShow divide by.
  const double height = std::max(1.0F, windowSize.y);
  if (camera == nullptr) return {windowSize, {}, 0, height / kChaseSpan};
  const engine::Transform& t = camera->transform();
  const engine::Vector3 position = t.position();
  const engine::Vector3 forward = t.forward();
  TrackVec ahead = Ground(forward).normalized();
  // A length below one half means no usable ground direction, as when the camera looks straight
  // down; its yaw then gives the heading.
  if (ahead.length() < 0.5) ahead = TrackVec::FromHeading(t.eulerAngles().y);
  const double heading = ahead.heading();

  const auto* showroom = camera->sceneObject().Find<ShowroomCamera>();
  if (showroom != nullptr && showroom->isLive()) {
    // The subject stands the showroom distance ahead of the camera. At a distance of 5 the
    // window's height spans 5 * 1.4 = 7 metres.
    const TrackVec subject = Ground(position) + ahead * showroom->distance;
    return {windowSize, subject, heading, height / (showroom->distance * kShowroomSpanPerDistance)};
  }
  const auto* kitCamera = camera->sceneObject().Find<DRV_Camera>();
  const engine::SceneObject* car = kitCamera != nullptr ? kitCamera->target() : nullptr;
  if (car != nullptr) {
    const TrackVec at = Ground(car->transform().position());
    switch (kitCamera->cameraMode()) {
      case CameraMode::Chase:
        return {windowSize, at + ahead * kChaseLead, heading, height / kChaseSpan};
      case CameraMode::FirstPerson:
        return {windowSize, Ground(position) + ahead * kHoodLead, heading, height / kHoodSpan};
      case CameraMode::Orbit:
        return {windowSize, at, heading, height / (kitCamera->orbitDistance * kOrbitSpanPerDistance)};
    }
  }
  // A plain camera: the ground point it looks at, framed by its height.
  double reach = 10;
  if (forward.y < -0.01F) reach = std::min(kPlainLookLimit, static_cast<double>(-position.y / forward.y));
  // A camera 15 metres up spans 50 metres, one at ground level 20.
  const double span = std::max(20.0, 2.0 * std::fabs(position.y) + 20.0);
  return {windowSize, Ground(position) + ahead * reach, heading, height / span};
}

engine::Vector2 TopDownView::ToWindow(TrackVec ground) const {
  const TrackVec d = ground - centre_;
  const double sx = windowSize_.x / 2 + TrackVec::Dot(d, right_) * pixelsPerMetre_;
  // Window y grows downwards, so ground ahead is subtracted. In an 800 by 600 window at 10 pixels
  // a metre, a point 5 metres straight ahead of the centre lands at (400, 250).
  const double sy = windowSize_.y / 2 - TrackVec::Dot(d, forward_) * pixelsPerMetre_;
  return {static_cast<float>(sx), static_cast<float>(sy)};
}

// The exact inverse of ToWindow: a change to the axes or signs in one must be made in the other.
TrackVec TopDownView::ToGround(engine::Vector2 window) const {
  const double across = (window.x - windowSize_.x / 2) / pixelsPerMetre_;
  const double along = (windowSize_.y / 2 - window.y) / pixelsPerMetre_;
  return centre_ + right_ * across + forward_ * along;
}

bool TopDownView::MayShow(TrackVec min, TrackVec max) const {
  // The window's circumscribed circle against the box's: cheap and never
  // hides what shows.
  const double reach = std::hypot(windowSize_.x, windowSize_.y) / 2 / pixelsPerMetre_;
  const TrackVec mid = (min + max) * 0.5;
  const double radius = (max - min).length() / 2;
  // True may also come for a box just outside, since both circles reach past their rectangles.
  return TrackVec::Distance(mid, centre_) <= reach + radius;
}
