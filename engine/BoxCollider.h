#pragma once
// A box: `size` across (x), high (y) and long (z), centred on `center`.

#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  [[nodiscard]] Vector3 size() const { return size_; }
  void setSize(Vector3 size);
  [[nodiscard]] std::vector<ColliderShape> Shapes(Vector2 scale) const override;

 protected:
  [[nodiscard]] float TopOffset() const override { return size_.y / 2; }

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
