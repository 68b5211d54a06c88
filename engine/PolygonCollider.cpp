/*
 * Turns an outline in local coordinates into the convex polygons handed to the physics. Shapes
 * applies the centre and the scale, then ConvexPieces cleans the corners, makes the winding
 * counter-clockwise and either keeps the outline whole or clips it into triangles. The later tests
 * read a positive cross product as a left turn, so they are valid only after the winding has been
 * settled.
 */
#include "engine/PolygonCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kWeld = 1e-3F;     // corners closer than this are one corner
constexpr float kMinArea = 1e-5F;  // pieces smaller than this are slivers

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, zero
// when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Positive for counter-clockwise corners. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and so
// gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i];
    const Vector2 b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Expects counter-clockwise corners; corners in line with their neighbours pass.
bool IsConvex(const std::vector<Vector2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  }
  return true;
}

// Edges count as inside, so a corner that merely touches a candidate ear blocks it.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void PolygonCollider::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  MarkDirty();
}

std::vector<std::vector<Vector2>> PolygonCollider::ConvexPieces(std::vector<Vector2> outline, int maxCorners) {
  std::vector<Vector2> p;
  for (const Vector2 v : outline) {
    // Measured from the last corner kept, not the last one read, so a run of tiny steps cannot
    // slip through whole.
    if (p.empty() || (v - p.back()).magnitude() > kWeld) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).magnitude() <= kWeld) p.pop_back();
  if (p.size() < 3 || std::fabs(SignedArea(p)) < kMinArea) return {};
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (static_cast<int>(p.size()) <= maxCorners && IsConvex(p)) return {p};

  // Ear clipping: cut off a corner whose triangle holds no other corner,
  // until a triangle is left.
  std::vector<std::vector<Vector2>> pieces;
  std::vector<Vector2> left = p;
  while (left.size() > 3) {
    bool cut = false;
    for (std::size_t i = 0; i < left.size() && !cut; ++i) {
      const Vector2 a = left[(i + left.size() - 1) % left.size()];
      const Vector2 b = left[i];
      const Vector2 c = left[(i + 1) % left.size()];
      const float turn = Cross(a, b, c);
      if (turn < 0) continue;  // a reflex corner
      bool empty = true;
      for (const Vector2 q : left) {
        if (q == a || q == b || q == c) continue;
        if (InsideTriangle(q, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      // A corner in line with its neighbours has turn 0: it is removed without leaving a piece.
      if (turn / 2 >= kMinArea) pieces.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) break;  // not a simple polygon: keep what was cut
  }
  if (left.size() == 3 && Cross(left[0], left[1], left[2]) / 2 >= kMinArea) pieces.push_back(left);
  return pieces;
}

std::vector<ColliderShape> PolygonCollider::Shapes(Vector2 scale) const {
  std::vector<Vector2> scaled;
  scaled.reserve(points_.size());
  for (const Vector2 v : points_) scaled.push_back({(v.x + center().x) * scale.x, (v.y + center().z) * scale.y});
  std::vector<ColliderShape> shapes;
  // Box2D polygons hold at most 8 corners by default. A mirrored scale flips the winding, which
  // ConvexPieces turns back.
  for (std::vector<Vector2>& piece : ConvexPieces(std::move(scaled), 8)) {
    shapes.push_back(ColliderShape{.kind = ColliderShape::Kind::Polygon, .points = std::move(piece)});
  }
  return shapes;
}

}  // namespace engine
