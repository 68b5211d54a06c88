/*
 * Builds one combined view and projection matrix from a camera's pose and lens, then uses it to
 * place world points in the window. Of reads an engine camera and passes its values to Looking,
 * which does the work. ToWindow and horizon both go through Clip, so they agree with what is drawn
 * with the same matrix.
 */
#include "app/window/CameraMatrices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The fallback stands in for vectors too short to give a direction, which avoids dividing by zero.
Vector3 Unit(Vector3 v, Vector3 fallback) {
  const float length = std::sqrt(Vector3::Dot(v, v));
  return length > 1e-6F ? v / length : fallback;
}

}  // namespace

CameraMatrices CameraMatrices::Of(const engine::Camera& camera, Vector2 windowSize) {
  const engine::Transform& t = camera.transform();
  return Looking(t.position(), t.forward(), t.up(), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
                 windowSize);
}

CameraMatrices CameraMatrices::Looking(Vector3 eye, Vector3 forward, Vector3 up, float verticalFovDegrees,
                                       float nearPlane, float farPlane, Vector2 windowSize) {
  CameraMatrices m;
  m.eye_ = eye;
  // At least one pixel each way, so the aspect ratio below never divides by zero.
  m.windowSize_ = {std::max(1.0F, windowSize.x), std::max(1.0F, windowSize.y)};
  const Vector3 f = Unit(forward, Vector3::forward());
  // Up cross forward, in this order, gives right: (0,1,0) × (0,0,1) = (1,0,0). Swapping them would
  // mirror the picture. When up and forward are parallel the product vanishes and world right is
  // used.
  const Vector3 r = Unit(Vector3::Cross(Unit(up, Vector3::up()), f), Vector3::right());
  const Vector3 u = Vector3::Cross(f, r);
  m.forward_ = f;
  // Rows of the view: right, up, and back (−forward), each against the eye.
  const float view[16] = {r.x,
                          u.x,
                          -f.x,
                          0,
                          r.y,
                          u.y,
                          -f.y,
                          0,
                          r.z,
                          u.z,
                          -f.z,
                          0,
                          -Vector3::Dot(r, eye),
                          -Vector3::Dot(u, eye),
                          Vector3::Dot(f, eye),
                          1};
  const float n = std::max(0.01F, nearPlane);
  // Far stays at least 1 beyond near, so n - fa below cannot be zero.
  const float fa = std::max(n + 1, farPlane);
  const float fov = std::clamp(verticalFovDegrees, 5.0F, 170.0F) * std::numbers::pi_v<float> / 180;
  const float ty = 1.0F / std::tan(fov / 2);
  const float aspect = m.windowSize_.x / m.windowSize_.y;
  // The -1 copies the negated view z into w, so w is the distance ahead of the eye. Depth runs
  // from -1 at the near plane to 1 at the far plane.
  const float projection[16] = {ty / aspect,           0, 0, 0, 0, ty, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0,
                                2 * fa * n / (n - fa), 0};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // Projection times view, so a point is first moved into view space and then projected.
      for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * view[col * 4 + k];
      m.viewProjection_[static_cast<std::size_t>(col * 4 + row)] = sum;
    }
  }
  return m;
}

std::array<float, 4> CameraMatrices::Clip(Vector3 p) const {
  const Matrix& m = viewProjection_;
  std::array<float, 4> out{};
  for (std::size_t row = 0; row < 4; ++row) {
    out[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
  }
  return out;
}

std::optional<Vector2> CameraMatrices::ToWindow(Vector3 world) const {
  const std::array<float, 4> c = Clip(world);
  // Points at or behind the eye have no usable w. A point in front may still land outside the
  // window.
  if (c[3] <= 1e-4F) return std::nullopt;
  const float x = c[0] / c[3];
  const float y = c[1] / c[3];
  // Flips y, as clip space points up and pixels count down: in 1280×720, (0, 0) gives (640, 360)
  // and y = 1 gives row 0.
  return Vector2{(x + 1) / 2 * windowSize_.x, (1 - y) / 2 * windowSize_.y};
}

// Projects a point far ahead at eye height. Pitched 10° down with a 60° field of view, that is tan
// 10° × 1.73, about 0.31 above the middle.
float CameraMatrices::horizon() const {
  Vector3 level{forward_.x, 0, forward_.z};
  // Looking straight up or down leaves no level heading, so the horizon goes to the bottom or the
  // top edge.
  if (Vector3::Dot(level, level) < 1e-8F) return forward_.y > 0 ? -1.0F : 1.0F;
  level = Unit(level, Vector3::forward());
  const std::array<float, 4> c = Clip(eye_ + level * 1.0e4F);
  if (c[3] <= 1e-4F) return forward_.y > 0 ? -1.0F : 1.0F;
  return std::clamp(c[1] / c[3], -1.5F, 1.5F);
}
