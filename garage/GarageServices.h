#pragma once
// What the garage asks of the layers beside and above it: the cloud save,
// and the paint shop of the appearance layer.
// Those layers are built on top of the kit like the garage and so cannot be
// called from here directly; each one that exists puts its own GarageServices
// in the engine through the game's wiring. The defaults do nothing, so the
// dealership runs the same without them (and in tests that do not ask).

#include <string>

class DRV_CarSelectionExample;

namespace engine {
class Component;
class Engine;
}  // namespace engine

class GarageServices {
 public:
  virtual ~GarageServices() = default;

  // This engine's garage services.
  [[nodiscard]] static GarageServices& Of(engine::Engine& engine);
  // The current engine's.
  [[nodiscard]] static GarageServices& Current();

  // Uploads the car record of the cloud save (after a purchase).
  virtual void SetCarData() {}
  // The scene's paint shop, looked up when the dealership starts.
  [[nodiscard]] virtual engine::Component* FindPaintShop() { return nullptr; }
  // The paint shop's every-frame work on the dealership (the wheel-colour
  // mirror), run at the end of the dealership's frame.
  virtual void PaintShopFrame(DRV_CarSelectionExample& /*dealership*/) {}
};
