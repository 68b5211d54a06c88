/*
 * Turns the scene's flat renderers and their colliders into one still mesh, and keeps the road's
 * outlines and some counts beside it. Update hashes what it watches and calls Build only on a
 * change. Build walks the renderers once: walls, line and gantry go straight into the mesh, while
 * ground pieces wait in a list. On the way it marks points of road, walls and line in two grids,
 * which the tree planting reads. The sorted ground goes in last, so whatever should be drawn
 * before it must be added ahead of that step.
 */
#include "app/window/CircuitMesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "app/window/RoadDressing.h"
#include "engine/BoxCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/PolygonCollider.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Limits the corners of the pieces a concave outline is split into; a convex outline is drawn
// whole, however many it has.
constexpr int kMaxPieceCorners = 8;
// Ground layers lie a centimetre apart; drawn a few times higher, the depth
// buffer keeps them apart even far down the straight.
constexpr float kGroundLift = 4;
constexpr float kTreeClearance = 14;  // metres from road and walls a tree keeps at least
constexpr float kTreeReach = 70;      // and at most
constexpr Color kGantry{0.22F, 0.23F, 0.26F, 1};
constexpr Color kBanner{0.85F, 0.1F, 0.1F, 1};
constexpr Color kStand{0.62F, 0.63F, 0.66F, 1};
constexpr Color kSeats{0.15F, 0.32F, 0.7F, 1};
constexpr Color kTrunk{0.36F, 0.24F, 0.14F, 1};
constexpr Color kLeaves{0.13F, 0.33F, 0.14F, 1};
constexpr Color kEdgeLine{0.92F, 0.92F, 0.9F, 1};

// Folds one value into a running hash. The order of the calls matters: the same renderers met in
// another order give another signature.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2))); }

// Packs a colour into 32 bits with red in the lowest byte: {1, 0, 0, 1} gives 0xFF0000FF. Clamping
// keeps a channel from spilling into its neighbour, and a change too small to move a channel by
// one step of 255 goes unnoticed.
std::uint64_t ColourBits(Color c) {
  auto q = [](float f) { return static_cast<std::uint64_t>(std::clamp(f, 0.0F, 1.0F) * 255); };
  return q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24;
}

// Finds the surface by name, the material's or, without a material, the object's. The first match
// wins: asphalt, then grass, then gravel. This decides more than the look, since Build takes the
// polygons of an asphalt renderer for road, with edge lines and trees around it.
SurfacePattern PatternOf(const engine::ShapeRenderer& r) {
  std::string name = r.material() != nullptr ? r.material()->name() : r.sceneObject().name();
  // The unsigned char matters: tolower is not defined for the negative values a plain char can
  // hold outside ASCII.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.find("asphalt") != std::string::npos || name.find("asfalto") != std::string::npos) {
    return SurfacePattern::Asphalt;
  }
  if (name.find("grass") != std::string::npos || name.find("grama") != std::string::npos) return SurfacePattern::Grass;
  if (name.find("gravel") != std::string::npos || name.find("brita") != std::string::npos) {
    return SurfacePattern::Gravel;
  }
  return SurfacePattern::Plain;
}

// Compares the turn at each corner: all to one side means convex, whichever way the outline is
// wound. Corners on a straight side have a cross product near zero and are passed over.
bool IsConvex(const std::vector<Vector2>& points) {
  int sign = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i];
    const Vector2 b = points[(i + 1) % points.size()];
    const Vector2 c = points[(i + 2) % points.size()];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::fabs(cross) < 1e-9F) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Points near which no tree may stand, in cells, to ask "anything close?" fast.
class PointGrid {
 public:
  explicit PointGrid(float cell) : cell_(cell) {}
  void Add(Vector2 p) { cells_[Key(p)].push_back(p); }
  [[nodiscard]] bool AnyWithin(Vector2 p, float radius) const {
    // Build asks each grid with a radius equal to its cell size, so reach is 1 and a question
    // looks at 3 x 3 cells.
    const int reach = static_cast<int>(std::ceil(radius / cell_));
    const auto [cx, cz] = Cell(p);
    for (int dx = -reach; dx <= reach; ++dx) {
      for (int dz = -reach; dz <= reach; ++dz) {
        const auto found = cells_.find(Pack(cx + dx, cz + dz));
        if (found == cells_.end()) continue;
        for (const Vector2 q : found->second) {
          // A point exactly at the radius counts as within it.
          if ((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) <= radius * radius) return true;
        }
      }
    }
    return false;
  }

 private:
  [[nodiscard]] std::pair<int, int> Cell(Vector2 p) const {
    // Floor, not a plain cast, which would round towards zero and make the cells around zero twice
    // as wide.
    return {static_cast<int>(std::floor(p.x / cell_)), static_cast<int>(std::floor(p.y / cell_))};
  }
  // One key per cell. The unsigned cast keeps a negative z from filling the upper half with ones:
  // (1, -1) packs to 0x00000001FFFFFFFF.
  static std::int64_t Pack(int x, int z) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
  }
  [[nodiscard]] std::int64_t Key(Vector2 p) const {
    const auto [x, z] = Cell(p);
    return Pack(x, z);
  }
  float cell_;
  std::unordered_map<std::int64_t, std::vector<Vector2>> cells_;
};

// A repeatable scatter: the same circuit grows the same trees every run.
float Jitter(int x, int z, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(z) * 19349663U ^
                    static_cast<std::uint32_t>(salt) * 83492791U;
  h ^= h >> 13;
  h *= 0x5bd1e995U;
  h ^= h >> 15;
  // The low 16 bits give a number from 0 to 1, both ends included.
  return static_cast<float>(h & 0xFFFFU) / 65535.0F;
}

void Gantry(MeshBuilder& mesh, const engine::Transform& t, const engine::BoxCollider& line) {
  // The line's long side runs across the road.
  const Vector3 size = line.size();
  const bool acrossX = size.x >= size.z;
  const float span = (acrossX ? size.x : size.z) / 2 + 1.5F;
  auto local = [&](float across, float y, float along) {
    const Vector3 c = line.center();
    return acrossX ? Vector3{c.x + across, y, c.z + along} : Vector3{c.x + along, y, c.z + across};
  };
  const MeshBuilder::Placement place{[&t](Vector3 p) { return t.ToWorldPoint(p); }, {}};
  auto box = [&](Vector3 at, float across, float up, float along, Color c) {
    mesh.Box(place, at, acrossX ? Vector3{across, up, along} : Vector3{along, up, across}, c);
  };
  box(local(-span, CircuitMesh::kGantryHeight / 2, 0), 0.5F, CircuitMesh::kGantryHeight, 0.5F, kGantry);
  box(local(span, CircuitMesh::kGantryHeight / 2, 0), 0.5F, CircuitMesh::kGantryHeight, 0.5F, kGantry);
  box(local(0, CircuitMesh::kGantryHeight, 0), 2 * span + 0.5F, 0.5F, 0.5F, kGantry);
  box(local(0, CircuitMesh::kGantryHeight - 0.8F, 0), 2 * span * 0.6F, 1.0F, 0.2F, kBanner);
  // A grandstand beyond the road on one side, rising away from it.
  for (int step = 0; step < 5; ++step) {
    // Steps are 2.2 deep and 2.2 apart, so they meet without gaps. Their tops climb from 1.0 to
    // 5.4, and with the centre at half the height each one stands on the ground.
    const float out = span + 8 + 2.2F * static_cast<float>(step);
    const float up = 1.0F + 1.1F * static_cast<float>(step);
    box(local(out, up / 2, 0), 2.2F, up, 40, kStand);
    box(local(out - 0.6F, up + 0.15F, 0), 0.8F, 0.3F, 39, kSeats);
  }
}

// Trees on the open ground near the track, on a jittered grid; how many stand.
std::size_t PlantTrees(MeshBuilder& mesh, int qualityLevel, Vector2 lo, Vector2 hi, const PointGrid& near,
                       const PointGrid& reach) {
  std::size_t trees = 0;
  // Spacing of 16 instead of 28 gives about three times as many spots, as (28 / 16) squared is
  // 3.06.
  const float spacing = qualityLevel >= 2 ? 16.0F : 28.0F;
  // The box around the marked points is widened by the reach, because no tree may stand farther
  // out than that.
  for (float x = lo.x - kTreeReach; x <= hi.x + kTreeReach; x += spacing) {
    for (float z = lo.y - kTreeReach; z <= hi.y + kTreeReach; z += spacing) {
      const int ix = static_cast<int>(std::floor(x));
      const int iz = static_cast<int>(std::floor(z));
      // Moves a tree by at most half the spacing each way. The third argument of Jitter gives one
      // spot several unrelated numbers: 1 and 2 shift it, 3 leaves gaps, 4 sets the size.
      const Vector2 p{x + (Jitter(ix, iz, 1) - 0.5F) * spacing, z + (Jitter(ix, iz, 2) - 0.5F) * spacing};
      // Drops roughly a third of the spots, before the costlier searches in the grids.
      if (Jitter(ix, iz, 3) < 0.35F) continue;
      if (near.AnyWithin(p, kTreeClearance) || !reach.AnyWithin(p, kTreeReach)) continue;
      const float scale = 0.8F + 0.6F * Jitter(ix, iz, 4);
      const MeshBuilder::Placement here{[p](Vector3 q) { return Vector3{p.x + q.x, q.y, p.y + q.z}; }, {}};
      mesh.Box(here, {0, 1.0F * scale, 0}, {0.4F * scale, 2.0F * scale, 0.4F * scale}, kTrunk);
      mesh.Cone({p.x, 1.5F * scale, p.y}, 2.2F * scale, 5.5F * scale, 7, kLeaves);
      ++trees;
    }
  }
  return trees;
}

}  // namespace

// The signature covers the quality level and each meshless renderer's id, active state and colour.
// Something else that changes, such as a transform or a collider's points, does not by itself
// bring a rebuild.
bool CircuitMesh::Update(int qualityLevel) {
  std::uint64_t h = Mix(0, static_cast<std::uint64_t>(qualityLevel + 1));
  for (const engine::ShapeRenderer* r : engine::FindAllInScene<engine::ShapeRenderer>()) {
    // Renderers with a mesh are not part of the circuit here, so a change in one of them costs no
    // rebuild.
    if (r->hasMesh()) continue;
    h = Mix(h, static_cast<std::uint64_t>(r->objectId()));
    // Inactive renderers are hashed too, with another value, so switching one on or off changes
    // the signature.
    h = Mix(h, r->enabled() && r->sceneObject().isActiveInTree() ? 1 : 2);
    h = Mix(h, ColourBits(r->ResolvedColor(0, engine::Material::kColorProperty)));
  }
  if (h == signature_) return false;
  signature_ = h;
  Build(qualityLevel);
  return true;
}

// Starts over each time: mesh, outlines and counts are cleared or replaced, so nothing of an
// earlier layout stays.
void CircuitMesh::Build(int qualityLevel) {
  mesh_.Clear();
  // The ground goes in last and highest layer first (curbs, the asphalt,
  // then the grass under everything): what lies on top is drawn first, so
  // the depth test spares the software renderer the shading of what it hides.
  struct GroundPiece {
    // Taken from the first corner, after the lift; the key the pieces are sorted by.
    float height;
    std::vector<Vector3> corners;
    Color colour;
    SurfacePattern pattern;
  };
  std::vector<GroundPiece> ground;
  float asphaltY = 0;
  road_.clear();
  trees_ = 0;
  PointGrid near(kTreeClearance);
  PointGrid reach(kTreeReach);
  // Starts inside out, so the first marked point sets both ends.
  Vector2 lo{1e9F, 1e9F};
  Vector2 hi{-1e9F, -1e9F};
  // Records a point that trees must keep clear of. Only road points also go into the reach grid,
  // so a wall far from the road attracts no trees.
  auto mark = [&](Vector3 w, bool road) {
    const Vector2 p{w.x, w.z};
    near.Add(p);
    if (road) reach.Add(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };

  for (const engine::ShapeRenderer* r : engine::FindAllInScene<engine::ShapeRenderer>()) {
    if (r->hasMesh() || !r->enabled() || !r->sceneObject().isActiveInTree()) continue;
    const Color colour = r->ResolvedColor(0, engine::Material::kColorProperty);
    if (colour.a <= 0) continue;
    const engine::SceneObject& o = r->sceneObject();
    const engine::Transform& t = r->transform();
    const SurfacePattern pattern = PatternOf(*r);
    for (const engine::PolygonCollider* p : o.FindAll<engine::PolygonCollider>()) {
      if (!p->enabled() || p->points().size() < 3) continue;
      // Fan needs convex corners, so a concave outline is cut up first.
      const auto pieces = IsConvex(p->points()) ? std::vector<std::vector<Vector2>>{p->points()}
                                                : engine::PolygonCollider::ConvexPieces(p->points(), kMaxPieceCorners);
      for (const auto& piece : pieces) {
        std::vector<Vector3> corners;
        corners.reserve(piece.size());
        for (const Vector2 q : piece) {
          // A collider's flat (x, y) is the ground's (x, z).
          const Vector3 w = t.ToWorldPoint({q.x, 0, q.y});
          corners.push_back({w.x, w.y * kGroundLift, w.z});
        }
        // The height is read before the corners are moved away; a braced list is evaluated from
        // left to right.
        ground.push_back({corners.front().y, std::move(corners), colour, pattern});
      }
      if (pattern == SurfacePattern::Asphalt) {
        // Edge lines are laid at this height; with several asphalt pieces, the last one sets it.
        asphaltY = t.ToWorldPoint({0, 0, 0}).y * kGroundLift;
        std::vector<Vector2>& outline = road_.emplace_back();
        const auto& points = p->points();
        for (std::size_t i = 0; i < points.size(); ++i) {
          const Vector3 w = t.ToWorldPoint({points[i].x, 0, points[i].y});
          outline.push_back({w.x, w.z});
          // A long straight is one piece: its sides keep trees off all along.
          const Vector3 next = t.ToWorldPoint({points[(i + 1) % points.size()].x, 0, points[(i + 1) % points.size()].y});
          const Vector3 d = next - w;
          // Marks points at least 4 m apart where the side is long enough: 100 m gives 25 steps,
          // 10 m gives 2 of 5 m. A short side still marks its start, and its end is the start of
          // the next.
          const int steps = std::max(1, static_cast<int>(d.magnitude() / 4));
          for (int k = 0; k < steps; ++k) mark(w + d * (static_cast<float>(k) / static_cast<float>(steps)), true);
        }
      }
    }
    for (const engine::EdgeCollider* e : o.FindAll<engine::EdgeCollider>()) {
      if (!e->enabled() || e->points().size() < 2) continue;
      std::vector<Vector3> line;
      for (const Vector2 q : e->points()) line.push_back(t.ToWorldPoint({q.x, 0, q.y}));
      // Repeating the first point gives Wall the closing side too.
      if (e->loop()) line.push_back(line.front());
      const Color top{std::min(1.0F, colour.r * 1.15F), std::min(1.0F, colour.g * 1.15F),
                      std::min(1.0F, colour.b * 1.15F), 1};
      // Walls keep their true height; only the ground is lifted.
      mesh_.Wall(line, kWallHeight, kWallThickness, colour, top);
      // Walls keep trees off at every few metres along them.
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 d = line[i + 1] - line[i];
        const int steps = std::max(1, static_cast<int>(std::sqrt(Vector3::Dot(d, d)) / 4));
        for (int s = 0; s < steps; ++s) mark(line[i] + d * (static_cast<float>(s) / static_cast<float>(steps)), false);
      }
    }
    for (const engine::BoxCollider* b : o.FindAll<engine::BoxCollider>()) {
      if (!b->enabled()) continue;
      const MeshBuilder::Placement place{[&t](Vector3 q) { return t.ToWorldPoint(q); }, {}};
      const Vector3 c = b->center();
      mesh_.Box(place, {c.x, 0.06F, c.z}, {b->size().x, 0.12F, b->size().z}, colour);
      Gantry(mesh_, t, *b);
      mark(t.ToWorldPoint(c), false);
    }
  }

  // The road's edge lines, between the asphalt and the curbs, and the
  // distance boards before the braking zones.
  const RoadDressing dressing(road_);
  for (const RoadDressing::Strip& strip : dressing.edgeLines()) {
    std::vector<Vector3> corners;
    // The lift puts a curb one centimetre above the asphalt at 0.04, so 0.02 lies between the two.
    for (const Vector2 q : strip.corners) corners.push_back({q.x, asphaltY + 0.02F, q.y});
    ground.push_back({asphaltY + 0.02F, std::move(corners), kEdgeLine, SurfacePattern::Plain});
  }
  dressing.BuildBoards(mesh_, qualityLevel);
  centre_ = dressing.centreLine();
  boards_ = dressing.boards().size();
  edgeLines_ = dressing.edgeLines().size();

  // Trees: none at the lowest quality, denser the higher it is.
  if (qualityLevel > 0 && !road_.empty()) trees_ = PlantTrees(mesh_, qualityLevel, lo, hi, near, reach);

  // Stable, so pieces of equal height keep the order in which they were found.
  std::stable_sort(ground.begin(), ground.end(),
                   [](const GroundPiece& a, const GroundPiece& b) { return a.height > b.height; });
  for (const GroundPiece& p : ground) mesh_.Fan(p.corners, p.colour, p.pattern);
}
