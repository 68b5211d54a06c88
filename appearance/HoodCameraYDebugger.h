#pragma once
// A diagnostic for the hood camera's height: logs the world height when the
// object starts, is shown and is hidden, and every change of it seen every
// frame, after every frame's work and after every physics step, with the
// frame count. Changes smaller than one part in a million of the height are
// rounding, not movement, and stay quiet. Put on a camera by hand (a test, a
// debugging session); no shipped scene carries it.

#include <string_view>

#include "engine/Component.h"

class HoodCameraYDebugger : public engine::Component {
 public:
  static constexpr std::string_view kFramePass = "frame";
  static constexpr std::string_view kAfterFramePass = "after frame";
  static constexpr std::string_view kPhysicsPass = "physics step";

  float lastY = 0;

  // Whether a move from `last` to `y` is worth a line.
  [[nodiscard]] static bool Changed(float last, float y);

  void Wake() override;
  void Shown() override;
  void Hidden() override;
  void Tick() override;
  void AfterTick() override;
  void PhysicsStep() override;

 private:
  void Check(std::string_view pass);
  [[nodiscard]] float WorldY() const;
};
