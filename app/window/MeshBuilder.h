#pragma once
// Triangles for the 3D view, gathered on the CPU: each vertex a world
// position, a normal for the sun, a colour and a surface pattern the shader
// adds (the grain of the asphalt, the mown stripes of the grass) so that the
// ground is seen to move under a fast car.
//
//   MeshBuilder mesh;
//   mesh.Box(place, {0, 0.5F, 0}, {2, 1, 4}, red);   // `place` maps the box's space to the world

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Math.h"

enum class SurfacePattern { Plain = 0, Asphalt = 1, Grass = 2, Gravel = 3 };

struct MeshVertex {
  float position[3];
  float normal[3];
  float color[4];
  float pattern;
};

class MeshBuilder {
 public:
  // Where a point of a part's own space lies in the world, and how a
  // direction of it turns.
  struct Placement {
    std::function<engine::Vector3(engine::Vector3)> point = [](engine::Vector3 p) { return p; };
    std::function<engine::Vector3(engine::Vector3)> direction = [](engine::Vector3 d) { return d; };
  };

  void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color color,
                SurfacePattern pattern = SurfacePattern::Plain);
  // Two triangles a b c, a c d.
  void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Color color,
            SurfacePattern pattern = SurfacePattern::Plain);
  // A flat convex polygon, fanned from its first corner, facing up.
  void Fan(const std::vector<engine::Vector3>& corners, engine::Color color,
           SurfacePattern pattern = SurfacePattern::Plain);
  // A box in the placement's space: its centre and its sizes.
  void Box(const Placement& place, engine::Vector3 centre, engine::Vector3 size, engine::Color color);
  // A tapered box: a bottom of `bottom` (x, z sizes) at y0 and a top of `top`
  // at y1, the top shifted by `topShift` along z. Cabins, grandstands.
  void Frustum(const Placement& place, engine::Vector3 bottomCentre, engine::Vector2 bottom, engine::Vector2 top,
               float height, float topShift, engine::Color sides, engine::Color lid);
  // A cylinder along the placement's x axis: a wheel.
  void Cylinder(const Placement& place, engine::Vector3 centre, float radius, float width, int segments,
                engine::Color tread, engine::Color face, engine::Color hub);
  // A cone standing on y: a tree.
  void Cone(engine::Vector3 base, float radius, float height, int segments, engine::Color color);
  // A wall along a polyline: `height` up from y, `thickness` across, with its top.
  void Wall(const std::vector<engine::Vector3>& line, float height, float thickness, engine::Color sides,
            engine::Color top);

  [[nodiscard]] const std::vector<MeshVertex>& vertices() const { return vertices_; }
  [[nodiscard]] std::size_t triangleCount() const { return vertices_.size() / 3; }
  void Clear() { vertices_.clear(); }
  void Append(const MeshBuilder& other);

 private:
  void Vertex(engine::Vector3 p, engine::Vector3 n, engine::Color c, SurfacePattern pattern);
  std::vector<MeshVertex> vertices_;
};
