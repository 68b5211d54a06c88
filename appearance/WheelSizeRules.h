#pragma once
// The game's corrections when a wheel model is fitted to a car: some cars'
// wheel models are drawn at a scale the shops' wheels were not made for, and
// some cars' colliders are smaller than the shops' wheels. Both are singled
// out by exact figures of the car (its wheel model's x scale, its collider
// radii), which data/cars.json carries for the cars concerned.
//
// Install() hands the rules, and the original wheels a reloaded car is
// fitted with, to the kit's fitting (DRV_Customization::wheelFitRules).

#include <optional>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class DRV_CarControllerV3;

class WheelSizeRules {
 public:
  static void Install(engine::Engine& engine);

  // The radius every collider of the car gets, decided from colliders 1, 3
  // and 0 (first match wins); none for a car no rule names or with fewer
  // than four wheels.
  [[nodiscard]] static std::optional<float> ChooseRadius(const DRV_CarControllerV3& car);
  // The amount added to each axis of a copy whose own x scale is
  // `copyScaleX`, under a wheel model of x scale `wheelModelScaleX`; none
  // when no row's range holds the model's scale.
  [[nodiscard]] static std::optional<float> ScaleCorrection(float wheelModelScaleX, float copyScaleX);
  // Adds the correction to the copy's own scale, unless factory wheels are
  // being put back ("voltarRodaOriginal" is not 0).
  static void CorrectCopy(engine::Transform& copy, const engine::Transform& wheelModel);
};
