#pragma once
// How a car is drawn: its body, window tint, brake calipers and factory
// wheels, each with the car's own shared material. The materials belong to
// the car's cloud identifier (`carIdentifierNuvem`), not to one spawned car,
// so a colour set in the garage is the colour of that car in every scene
// until the run ends. A material made here for the first time takes the
// catalogue's colour; later calls leave whatever colour it has now.

#include <optional>
#include <string>
#include <string_view>

#include "content/CarCatalogue.h"
#include "engine/Math.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

class DRV_CarControllerV3;

enum class CarPart { Body, Wheels, Calipers, Tint };

class CarLook {
 public:
  // Names of the drawn pieces under a car (the calipers under each wheel).
  static constexpr std::string_view kBodyObject = "Carroceria";
  static constexpr std::string_view kTintObject = "Insulfilm";
  static constexpr std::string_view kCaliperObject = "PincaFreio";
  // A tint nobody has bought: dark, a little see-through.
  static constexpr engine::Color kFactoryTint{0.08F, 0.09F, 0.11F, 0.85F};

  [[nodiscard]] static engine::Material& Body(const CarTemplate& car);
  [[nodiscard]] static engine::Material& FactoryWheel(const CarTemplate& car);
  [[nodiscard]] static engine::Material& Caliper(const CarTemplate& car);
  [[nodiscard]] static engine::Material& Tint(const CarTemplate& car);

  // Puts the drawn pieces on a car just built from `car`.
  static void Dress(DRV_CarControllerV3& controller, const CarTemplate& car);

  // The colour a part of the car is drawn in now: for the wheels, the first
  // wheel's fitted wheel when one shows, else its factory wheel. None when
  // the car has no such piece or it is not drawn.
  [[nodiscard]] static std::optional<engine::Color> DrawnColor(const DRV_CarControllerV3& car, CarPart part);
  // "body", "wheels", "calipers" or "tint".
  [[nodiscard]] static std::optional<CarPart> PartNamed(std::string_view word);
};
