#pragma once
// A simple polygon (no crossing edges) through `points` in the object's local
// (x, z), in either winding. Concave or many-cornered outlines are cut into
// convex pieces for the physics; the outline itself is what ContainsPoint
// and the ground queries see.

#include "engine/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
 public:
  [[nodiscard]] const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);
  [[nodiscard]] std::vector<ColliderShape> Shapes(Vector2 scale) const override;

  // Convex pieces (counter-clockwise, at most `maxCorners` corners each) that
  // tile a simple polygon; degenerate slivers are left out.
  [[nodiscard]] static std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> outline, int maxCorners);

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
