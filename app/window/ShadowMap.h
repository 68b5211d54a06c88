#pragma once
// The sun's shadows at the highest graphics quality: the world's depth seen
// from the sun, over a square of ground round what the camera looks at,
// rendered into a depth texture that the world's shader compares against.
// The lower levels make do with a dark blob under each car (CarModel).
//
// Needs a current OpenGL 3.3 context for its whole life.
//
//   ShadowMap shadows;
//   shadows.Init(error);
//   shadows.Begin(sun, focus);   // then draw the casters with depthProgram()
//   shadows.End(windowSize);     // and draw the world with lightMatrix() and texture()

#include <string>

#include "app/window/CameraMatrices.h"
#include "engine/Math.h"

class ShadowMap {
 public:
  static constexpr int kSize = 1024;          // texels a side
  static constexpr float kHalfExtent = 50.0F;  // metres of ground either side of the focus
  static constexpr float kSunDistance = 300.0F;

  bool Init(std::string& error);
  ~ShadowMap();

  // The light's view of the square round `focus`, `towardsSun` a unit
  // vector; binds the depth target and clears it.
  void Begin(engine::Vector3 towardsSun, engine::Vector3 focus);
  // Back to the window's framebuffer.
  void End(engine::Vector2 windowSize) const;

  [[nodiscard]] unsigned depthProgram() const { return depthProgram_; }
  [[nodiscard]] unsigned texture() const { return texture_; }
  [[nodiscard]] const CameraMatrices::Matrix& lightMatrix() const { return light_; }
  [[nodiscard]] engine::Vector3 sunEye() const { return sunEye_; }

  // An orthographic view along `forward` from `eye`, column-major: a box
  // `halfExtent` either side and `depth` deep.
  [[nodiscard]] static CameraMatrices::Matrix Orthographic(engine::Vector3 eye, engine::Vector3 forward,
                                                           float halfExtent, float depth);

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  unsigned depthProgram_ = 0;
  CameraMatrices::Matrix light_{};
  engine::Vector3 sunEye_;
};
