#pragma once
// What the kit's customisation menu asks of the garage above it: which car
// template a reset goes back to. The garage knows which car its dealership
// shows; without a garage (a race scene, a test) a reset uses template 0.

#include <optional>

namespace engine {
class Engine;
}  // namespace engine

class CustomizerServices {
 public:
  virtual ~CustomizerServices() = default;

  [[nodiscard]] static CustomizerServices& Current();

  // The template index of the car on show, when a dealership is in the scene.
  [[nodiscard]] virtual std::optional<int> ShownCarIndex() { return std::nullopt; }
};
