#pragma once
// The camera's view and projection for the 3D view, and where a world point
// lands in the window. World space has x right, y up and z forward; the view
// looks down its own −z as OpenGL wants, so nothing is mirrored.
//
//   const CameraMatrices m = CameraMatrices::Of(*engine::Camera::primary(), windowSize);
//   std::optional<engine::Vector2> pixel = m.ToWindow(car.position());

#include <array>
#include <optional>

#include "engine/Math.h"

namespace engine {
class Camera;
}

class CameraMatrices {
 public:
  using Matrix = std::array<float, 16>;  // column-major, as OpenGL takes it

  [[nodiscard]] static CameraMatrices Of(const engine::Camera& camera, engine::Vector2 windowSize);
  // A camera at `eye` looking along `forward`, with `up` the screen's up.
  [[nodiscard]] static CameraMatrices Looking(engine::Vector3 eye, engine::Vector3 forward, engine::Vector3 up,
                                              float verticalFovDegrees, float nearPlane, float farPlane,
                                              engine::Vector2 windowSize);

  [[nodiscard]] const Matrix& viewProjection() const { return viewProjection_; }
  [[nodiscard]] engine::Vector3 eye() const { return eye_; }
  [[nodiscard]] engine::Vector3 forward() const { return forward_; }
  // The window pixel (origin top left) of a world point, or nothing when it
  // is behind the camera.
  [[nodiscard]] std::optional<engine::Vector2> ToWindow(engine::Vector3 world) const;
  // The height of the horizon in the window, from −1 (bottom) to 1 (top),
  // as the sky's gradient needs it.
  [[nodiscard]] float horizon() const;

 private:
  [[nodiscard]] std::array<float, 4> Clip(engine::Vector3 world) const;
  Matrix viewProjection_{};
  engine::Vector3 eye_;
  engine::Vector3 forward_;
  engine::Vector2 windowSize_{1, 1};
};
