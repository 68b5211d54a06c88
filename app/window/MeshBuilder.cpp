/*
 * Builds simple solids as a flat list of triangles, three vertices in a row for each and no index
 * list. Box is a Frustum, and the side-building methods go through Quad and Triangle down to
 * Vertex, the one place that creates a vertex; Append only copies finished ones. Shapes that take
 * a Placement map their corners to the world first, so normals are worked out from world
 * positions. Fan, Cone and Wall take world points directly.
 */
#include "app/window/MeshBuilder.h"

#include <cmath>
#include <numbers>

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The cross product's length is twice the triangle's area. A triangle with almost no area has no
// direction to normalise, so it gets the up vector instead of a division by zero.
Vector3 NormalOf(Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = Vector3::Cross(b - a, c - a);
  const float length = std::sqrt(Vector3::Dot(n, n));
  if (length < 1e-9F) return Vector3::up();
  return n / length;
}

}  // namespace

void MeshBuilder::Vertex(Vector3 p, Vector3 n, Color c, SurfacePattern pattern) {
  vertices_.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, static_cast<float>(pattern)});
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, SurfacePattern pattern) {
  // The shader lights both faces alike, so the winding does not matter.
  const Vector3 n = NormalOf(a, b, c);
  Vertex(a, n, color, pattern);
  Vertex(b, n, color, pattern);
  Vertex(c, n, color, pattern);
}

// The corners must run round the outline, since the split is along a-c. Each half gets its own
// normal.
void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, SurfacePattern pattern) {
  Triangle(a, b, c, color, pattern);
  Triangle(a, c, d, color, pattern);
}

void MeshBuilder::Fan(const std::vector<Vector3>& corners, Color color, SurfacePattern pattern) {
  // Corners 0 to 4 give the triangles 0 1 2, 0 2 3 and 0 3 4; fewer than three corners add
  // nothing.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    Vertex(corners[0], Vector3::up(), color, pattern);
    Vertex(corners[i], Vector3::up(), color, pattern);
    Vertex(corners[i + 1], Vector3::up(), color, pattern);
  }
}

// Frustum measures from its bottom, so the centre drops by half the height: centre y 1 with size y
// 2 starts at 0.
void MeshBuilder::Box(const Placement& place, Vector3 centre, Vector3 size, Color color) {
  Frustum(place, {centre.x, centre.y - size.y / 2, centre.z}, {size.x, size.z}, {size.x, size.z}, size.y, 0, color,
          color);
}

void MeshBuilder::Frustum(const Placement& place, Vector3 bottomCentre, Vector2 bottom, Vector2 top, float height,
                          float topShift, Color sides, Color lid) {
  const Vector3 c = bottomCentre;
  // Corners 0 to 3 run round the rectangle: (-x, -z), (+x, -z), (+x, +z), (-x, +z). The side loop
  // and both end quads rely on that order.
  auto corner = [&](Vector2 half, float y, float shift, int i) {
    const float sx = (i == 1 || i == 2) ? 1.0F : -1.0F;
    const float sz = (i >= 2) ? 1.0F : -1.0F;
    return place.point({c.x + sx * half.x, c.y + y, c.z + shift + sz * half.y});
  };
  Vector3 lo[4];
  Vector3 hi[4];
  for (int i = 0; i < 4; ++i) {
    lo[i] = corner(bottom * 0.5F, 0, 0, i);
    hi[i] = corner(top * 0.5F, height, topShift, i);
  }
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    Quad(lo[i], lo[j], hi[j], hi[i], sides);
  }
  Quad(hi[0], hi[1], hi[2], hi[3], lid);
  Quad(lo[0], lo[1], lo[2], lo[3], sides);
}

void MeshBuilder::Cylinder(const Placement& place, Vector3 centre, float radius, float width, int segments, Color tread,
                           Color face, Color hub) {
  const float half = width / 2;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  // Each segment adds eight triangles: two of tread, then three on each of the two faces.
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = a0 + step;
    auto rim = [&](float a, float x, float r) {
      return place.point({centre.x + x, centre.y + r * std::sin(a), centre.z + r * std::cos(a)});
    };
    Quad(rim(a0, -half, radius), rim(a1, -half, radius), rim(a1, half, radius), rim(a0, half, radius), tread);
    for (const float x : {-half, half}) {
      const Vector3 middle = place.point({centre.x + x, centre.y, centre.z});
      // The rim's face, with a darker spoke every other segment so the wheel is seen to turn.
      Triangle(middle, rim(a0, x, radius * 0.72F), rim(a1, x, radius * 0.72F), i % 2 == 0 ? face : hub);
      // The outer 28% of the radius on each face takes the tread colour, like the side of a tyre.
      Quad(rim(a0, x, radius * 0.72F), rim(a1, x, radius * 0.72F), rim(a1, x, radius), rim(a0, x, radius), tread);
    }
  }
}

// Only the slanted sides are built; the base stays open.
void MeshBuilder::Cone(Vector3 base, float radius, float height, int segments, Color color) {
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  const Vector3 tip{base.x, base.y + height, base.z};
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = a0 + step;
    Triangle({base.x + radius * std::cos(a0), base.y, base.z + radius * std::sin(a0)}, tip,
             {base.x + radius * std::cos(a1), base.y, base.z + radius * std::sin(a1)}, color);
  }
}

void MeshBuilder::Wall(const std::vector<Vector3>& line, float height, float thickness, Color sides, Color top) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector3 a = line[i];
    const Vector3 b = line[i + 1];
    // Perpendicular to the segment in the ground plane, so slopes do not tilt the wall's
    // thickness.
    Vector3 across{-(b.z - a.z), 0, b.x - a.x};
    const float length = std::sqrt(Vector3::Dot(across, across));
    // Repeated points have no direction, and dividing by their length would spoil the vertices.
    if (length < 1e-6F) continue;
    // Half the thickness to each side: a 10 long segment with thickness 0.4 is offset by 0.2 both
    // ways.
    across = across * (thickness / 2 / length);
    const Vector3 up{0, height, 0};
    Quad(a - across, b - across, b - across + up, a - across + up, sides);
    Quad(a + across, b + across, b + across + up, a + across + up, sides);
    Quad(a - across + up, b - across + up, b + across + up, a + across + up, top);
  }
}

void MeshBuilder::Append(const MeshBuilder& other) {
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
}
