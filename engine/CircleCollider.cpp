/*
 * Turns a radius and a centre into one circle shape.
 */
#include "engine/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkDirty();
}

std::vector<ColliderShape> CircleCollider::Shapes(Vector2 scale) const {
  ColliderShape circle{.kind = ColliderShape::Kind::Circle};
  circle.points = {{center().x * scale.x, center().z * scale.y}};
  // The larger axis decides: radius 0.5 at scale (2, 3) gives 1.5.
  circle.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return {circle};
}

}  // namespace engine
