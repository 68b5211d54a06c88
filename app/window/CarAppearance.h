#pragma once
// How a car is drawn: the colours of its body, window tint, wheels and brake
// calipers, and the shape of its body.
//
// The colours are those of the car's own materials, read every frame, so a
// colour the paint shop puts on a material shows at once. A car is dressed
// with mesh renderers under its object; each part says what it is by its
// object, mesh or material name:
//   body      "body", "carro", "carroceria", "paint"
//   tint      "tint", "insulfilm", "window", "vidro", "glass"
//   wheels    "wheel", "roda", "rim"
//   calipers  "caliper", "pinca", "brake"
// A part none of these words names keeps its own shape (drawn as its bounds).
// What no part gives comes from the catalogue's factory colours for the car,
// so no two cars of the catalogue look alike even undressed.
//
// The body style comes from the catalogue figures: a short car is a
// hatchback, a low one a sports car, a middling-low one a coupé, the rest
// sedans.

#include <string_view>
#include <vector>

#include "engine/Math.h"

class DRV_CarControllerV3;
namespace engine {
class ShapeRenderer;
}

enum class BodyStyle { Hatchback, Sedan, Coupe, Sports };
enum class DrawnPart { Body, Tint, Wheels, Calipers, Other };

struct CarAppearance {
  engine::Color body{0.85F, 0.85F, 0.88F, 1};
  engine::Color tint{0.08F, 0.1F, 0.14F, 1};
  engine::Color wheels{0.75F, 0.75F, 0.75F, 1};
  engine::Color calipers{0.2F, 0.2F, 0.2F, 1};
  BodyStyle style = BodyStyle::Sedan;
  engine::Vector3 size{1.7F, 1.45F, 4.0F};  // width, height, length
  // Dressing parts no word names: drawn as their bounds.
  std::vector<const engine::ShapeRenderer*> others;

  [[nodiscard]] static CarAppearance Of(const DRV_CarControllerV3& car);
  [[nodiscard]] static DrawnPart PartNamed(std::string_view objectName, std::string_view mesh, std::string_view material);
  [[nodiscard]] static BodyStyle StyleFor(engine::Vector3 size);
};
