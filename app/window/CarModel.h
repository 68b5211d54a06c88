#pragma once
// A car as low-poly triangles, generated from its size and body style and
// drawn in its look's colours (CarAppearance): a lower body and a cabin whose
// windows are the tint, the roof and bonnet in the body colour, four wheels
// that roll and steer as the car's wheels do, brake calipers, headlights,
// brake lights that light up while the car brakes, and a soft dark blob on
// the ground under it.

#include "app/window/CarAppearance.h"

class DRV_CarControllerV3;
class MeshBuilder;

class CarModel {
 public:
  static constexpr engine::Color kTyre{0.06F, 0.06F, 0.06F, 1};
  static constexpr engine::Color kBrakeLight{0.45F, 0.04F, 0.04F, 1};
  static constexpr engine::Color kBrakeLightOn{1.0F, 0.12F, 0.1F, 1};
  static constexpr engine::Color kHeadlight{0.95F, 0.93F, 0.8F, 1};
  static constexpr engine::Color kShadow{0, 0, 0, 0.38F};

  // Adds the car to `solid`, its shadow to `shadows` (drawn blended).
  static void Build(const DRV_CarControllerV3& car, const CarAppearance& look, int wheelSegments, MeshBuilder& solid,
                    MeshBuilder& shadows);
};
