/*
 * Turns a list of points into one open or closed chain in scaled local coordinates.
 */
#include "engine/EdgeCollider.h"

#include <utility>

namespace engine {

void EdgeCollider::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  MarkDirty();
}

void EdgeCollider::setLoop(bool loop) {
  loop_ = loop;
  MarkDirty();
}

std::vector<ColliderShape> EdgeCollider::Shapes(Vector2 scale) const {
  ColliderShape chain{.kind = ColliderShape::Kind::Chain, .loop = loop_};
  // The centre is added before scaling: 1 with centre 2 at scale 3 gives 9.
  for (const Vector2 v : points_) chain.points.push_back({(v.x + center().x) * scale.x, (v.y + center().z) * scale.y});
  return {chain};
}

}  // namespace engine
