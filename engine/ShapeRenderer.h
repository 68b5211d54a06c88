#pragma once
// A renderer that draws a mesh: the mesh's name (empty for none) and its
// bounds in its own coordinates, which shaders that shade by height read.

#include <string>

#include "engine/Renderer.h"

namespace engine {

class ShapeRenderer final : public Renderer {
 public:
  std::string mesh;
  Bounds meshBounds;

  [[nodiscard]] bool hasMesh() const { return !mesh.empty(); }
  // The box around the mesh's bounds once placed, rotated and scaled by the
  // object's transform, in world coordinates.
  [[nodiscard]] Bounds worldBounds() const;
};

}  // namespace engine
