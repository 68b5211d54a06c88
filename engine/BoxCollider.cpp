/*
 * Keeps box sizes as magnitudes and turns them into a four-cornered polygon on the ground plane.
 */
#include "engine/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::setSize(Vector3 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  MarkDirty();
}

std::vector<ColliderShape> BoxCollider::Shapes(Vector2 scale) const {
  const float cx = center().x * scale.x;
  const float cz = center().z * scale.y;
  // Half extents ignore the sign of the scale: size 4 at scale -2 gives hx 4.
  const float hx = size_.x / 2 * std::fabs(scale.x);
  const float hz = size_.z / 2 * std::fabs(scale.y);
  ColliderShape box{.kind = ColliderShape::Kind::Polygon};
  box.points = {{cx - hx, cz - hz}, {cx + hx, cz - hz}, {cx + hx, cz + hz}, {cx - hx, cz + hz}};
  return {box};
}

}  // namespace engine
