#pragma once
// A disc of `radius` around `center` (a cylinder standing on the ground plane).

#include "engine/Collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  [[nodiscard]] float radius() const { return radius_; }
  void setRadius(float radius);
  [[nodiscard]] std::vector<ColliderShape> Shapes(Vector2 scale) const override;

 private:
  float radius_ = 0.5F;
};

}  // namespace engine
