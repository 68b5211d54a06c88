/*
 * Derives edge lines, a centre line and braking boards from the asphalt polygons, then builds the
 * boards' mesh. The constructor sorts every usable polygon side: one with another piece beyond it
 * is a joint, and any other is a road edge that gets a line. Joints are chained into the centre
 * line in the order the pieces are given, so that order matters. FindBoards then walks this line
 * once in each driving direction, and BuildBoards only reads the stored results. Every Vector2
 * here is a ground position whose y is the world's z.
 */
#include "app/window/RoadDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kProbe = 1.0F;       // how far past a side another piece is looked for
constexpr float kGridCell = 25.0F;   // of the piece lookup
constexpr float kBendWindow = 60.0F;  // metres after the zone's start in which the bend turns
constexpr Color kBoardFace{0.95F, 0.95F, 0.95F, 1};
constexpr Color kBoardStripe{0.08F, 0.08F, 0.1F, 1};
constexpr Color kBoardBack{0.45F, 0.46F, 0.5F, 1};

Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector2 Scale(Vector2 a, float f) { return {a.x * f, a.y * f}; }
float Length(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// A vector with almost no length gives zero, which HeadingChange then reads as no turn.
Vector2 Unit(Vector2 a) {
  const float l = Length(a);
  return l > 1e-6F ? Scale(a, 1 / l) : Vector2{0, 0};
}
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Counts the edges crossed by a ray towards +x; an odd count means inside. The test on the two y
// values also keeps the division from hitting zero on a level edge.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vector2 a = polygon[i];
    const Vector2 b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Which pieces lie near a point, by the cells their bounds cover.
class PieceGrid {
 public:
  // Keeps a reference to the pieces, so they must outlive the grid.
  explicit PieceGrid(const std::vector<std::vector<Vector2>>& pieces) : pieces_(pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Vector2 lo{1e30F, 1e30F};
      Vector2 hi{-1e30F, -1e30F};
      for (const Vector2 p : pieces[i]) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      // A piece is listed in every cell its bounds touch, so Covered needs only the point's own
      // cell. Bounds from x 20 to 30 fall in columns 0 and 1.
      for (int x = Cell(lo.x); x <= Cell(hi.x); ++x) {
        for (int z = Cell(lo.y); z <= Cell(hi.y); ++z) cells_[Key(x, z)].push_back(i);
      }
    }
  }
  // Whether a piece other than `self` covers the point.
  [[nodiscard]] bool Covered(Vector2 p, std::size_t self) const {
    const auto found = cells_.find(Key(Cell(p.x), Cell(p.y)));
    if (found == cells_.end()) return false;
    for (const std::size_t i : found->second) {
      if (i != self && Inside(pieces_[i], p)) return true;
    }
    return false;
  }

 private:
  // Rounding down rather than towards zero keeps -10 and 10 in different cells.
  static int Cell(float v) { return static_cast<int>(std::floor(v / kGridCell)); }
  // x fills the upper 32 bits and z the lower. The unsigned cast stops a negative z from spreading
  // its sign bits over x.
  static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
  const std::vector<std::vector<Vector2>>& pieces_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// Signed angle from a to b, between -pi and pi; positive is a turn to the left.
float HeadingChange(Vector2 a, Vector2 b) { return std::atan2(Cross(a, b), Dot(a, b)); }

}  // namespace

RoadDressing::RoadDressing(const std::vector<std::vector<Vector2>>& asphalt) {
  const PieceGrid grid(asphalt);
  struct Shared {
    Vector2 middle;
    float halfWidth;
  };
  std::vector<std::vector<Shared>> sharedSides(asphalt.size());
  for (std::size_t i = 0; i < asphalt.size(); ++i) {
    const auto& piece = asphalt[i];
    if (piece.size() < 3) continue;
    Vector2 centroid{0, 0};
    for (const Vector2 p : piece) centroid = Add(centroid, p);
    centroid = Scale(centroid, 1.0F / static_cast<float>(piece.size()));
    for (std::size_t k = 0; k < piece.size(); ++k) {
      const Vector2 a = piece[k];
      const Vector2 b = piece[(k + 1) % piece.size()];
      const Vector2 along = Sub(b, a);
      const float length = Length(along);
      if (length < 1e-3F) continue;
      const Vector2 middle = Scale(Add(a, b), 0.5F);
      Vector2 out = Unit({along.y, -along.x});
      // The perpendicular points in or out depending on the polygon's winding, so it is flipped
      // when it faces the centroid.
      if (Dot(out, Sub(middle, centroid)) < 0) out = Scale(out, -1);
      // One probe beyond the side's middle decides for the whole side.
      if (grid.Covered(Add(middle, Scale(out, kProbe)), i)) {
        sharedSides[i].push_back({middle, length / 2});
        continue;
      }
      // An edge of the road: its line a little inside it.
      const Vector2 in = Scale(out, -1);
      const Vector2 a0 = Add(a, Scale(in, kLineInset));
      const Vector2 b0 = Add(b, Scale(in, kLineInset));
      const Vector2 a1 = Add(a, Scale(in, kLineInset + kLineWidth));
      const Vector2 b1 = Add(b, Scale(in, kLineInset + kLineWidth));
      // Stored round the strip's outline: the outer edge from a to b, then the inner edge back.
      lines_.push_back({{a0, b0, b1, a1}});
    }
  }
  // The centre line: each piece joins the middles of the two sides it
  // shares, taken in the order that continues from the piece before.
  for (std::size_t i = 0; i < asphalt.size(); ++i) {
    const auto& sides = sharedSides[i];
    // Only a piece with exactly two joints has a clear way through; ends and junctions add no
    // points.
    if (sides.size() != 2) continue;
    Shared first = sides[0];
    Shared second = sides[1];
    // The joint nearer to the last point comes first, so the line does not double back. The first
    // piece has nothing to continue from and keeps its polygon's order.
    if (!centre_.empty() && Length(Sub(second.middle, centre_.back())) < Length(Sub(first.middle, centre_.back()))) {
      std::swap(first, second);
    }
    // Neighbouring pieces usually meet at the same joint, so a point within 0.5 of the last one is
    // not added twice.
    if (centre_.empty() || Length(Sub(first.middle, centre_.back())) > 0.5F) {
      centre_.push_back(first.middle);
      halfWidth_.push_back(first.halfWidth);
    }
    centre_.push_back(second.middle);
    halfWidth_.push_back(second.halfWidth);
  }
  if (centre_.size() >= 8) {
    FindBoards(false);
    FindBoards(true);
  }
}

// Expects at least two points, as heading reads n - 2; the constructor calls it with eight or
// more.
void RoadDressing::FindBoards(bool reversed) {
  std::vector<Vector2> line = centre_;
  std::vector<float> half = halfWidth_;
  if (reversed) {
    std::reverse(line.begin(), line.end());
    std::reverse(half.begin(), half.end());
  }
  const std::size_t n = line.size();
  // Distance along the line at each point, and its heading there.
  std::vector<float> s(n, 0);
  for (std::size_t i = 1; i < n; ++i) s[i] = s[i - 1] + Length(Sub(line[i], line[i - 1]));
  // The last point has no segment after it and takes the heading of the one before.
  auto heading = [&](std::size_t i) { return Unit(Sub(line[std::min(i + 1, n - 1)], line[std::min(i, n - 2)])); };
  // How much the line turns between two points (signed, radians).
  auto turn = [&](std::size_t from, std::size_t to) {
    float total = 0;
    // Changes are summed with their signs, so a left and a right turn cancel out. From 3 to 6 this
    // adds the changes 3 to 4 and 4 to 5.
    for (std::size_t k = from; k + 1 < to && k + 1 < n; ++k) total += HeadingChange(heading(k), heading(k + 1));
    return total;
  };
  const float bend = kBendDegrees * std::numbers::pi_v<float> / 180;
  const float straight = 10 * std::numbers::pi_v<float> / 180;
  std::size_t i = 1;
  while (i < n) {
    // i: where the straight ends and the braking zone's bend begins.
    std::size_t back = i;
    while (back > 0 && s[i] - s[back] < kStraightBefore) --back;
    std::size_t ahead = i;
    while (ahead + 1 < n && s[ahead] - s[i] < kBendWindow) ++ahead;
    // Near the start of the line there may be too little road behind i; the distance check then
    // rejects the point.
    const bool longStraight = s[i] - s[back] >= kStraightBefore && std::fabs(turn(back, i)) < straight;
    const float bendTurn = turn(i, ahead);
    if (!longStraight || std::fabs(bendTurn) < bend) {
      ++i;
      continue;
    }
    // The outside of the bend: left of the road for a right-hand bend.
    const float side = bendTurn < 0 ? 1.0F : -1.0F;
    for (const auto& [metres, stripes] : {std::pair{150.0F, 3}, std::pair{100.0F, 2}, std::pair{50.0F, 1}}) {
      // Between the points around that distance before the zone.
      const float target = s[i] - metres;
      // Ends on the segment holding the target. As s[i] is past the target, k drops at least once
      // and k + 1 stays a valid index.
      std::size_t k = i;
      while (k > 0 && s[k] > target) --k;
      const float span = s[k + 1] - s[k];
      // With points at 190 and 210 and a target of 200, f is 0.5. The clamp holds a target before
      // the line's start at its first point.
      const float f = span > 0 ? std::clamp((target - s[k]) / span, 0.0F, 1.0F) : 0;
      const Vector2 dir = heading(k);
      const Vector2 left{-dir.y, dir.x};
      const Vector2 onLine = Add(line[k], Scale(Sub(line[k + 1], line[k]), f));
      const float halfThere = half[k] + (half[k + 1] - half[k]) * f;
      const Vector2 at = Add(onLine, Scale(left, side * (halfThere + kBoardSetBack)));
      // The board faces against the direction of travel, towards the oncoming driver.
      boards_.push_back({at, Scale(dir, -1), stripes});
    }
    // On past the bend before looking for the next zone.
    i = ahead;
  }
}

void RoadDressing::BuildBoards(MeshBuilder& mesh, int qualityLevel) const {
  for (const Board& b : boards_) {
    // At level 0 and below only the two-stripe boards, those at 100 metres, are built.
    if (qualityLevel <= 0 && b.stripes != 2) continue;
    const Vector2 across{-b.facing.y, b.facing.x};
    const Vector3 base{b.at.x, 0, b.at.y};
    // Board space to world: x runs across the board, z out of its face, and y stays the height.
    auto place = [&](float x, float y, float z) {
      return Vector3{base.x + across.x * x + b.facing.x * z, y, base.z + across.y * x + b.facing.y * z};
    };
    // These lambdas refer to locals of this loop pass, so the placement must not be kept beyond
    // it.
    const MeshBuilder::Placement turned{
        [&](Vector3 q) { return place(q.x, q.y, q.z); },
        [&](Vector3 d) { return Vector3{across.x * d.x + b.facing.x * d.z, d.y, across.y * d.x + b.facing.y * d.z}; }};
    mesh.Box(turned, {0, 1.0F, -0.05F}, {0.12F, 2.0F, 0.12F}, kBoardBack);         // the post
    mesh.Box(turned, {0, 2.2F, 0}, {1.3F, 1.6F, 0.08F}, kBoardBack);               // the board
    // The board's front is at z 0.04, the face at 0.05 and the stripes at 0.06; the small steps
    // keep the layers from flickering through each other.
    mesh.Quad(place(-0.6F, 1.45F, 0.05F), place(0.6F, 1.45F, 0.05F), place(0.6F, 2.95F, 0.05F),
              place(-0.6F, 2.95F, 0.05F), kBoardFace);
    for (int k = 0; k < b.stripes; ++k) {
      // Stripes go from the top down, centred at 2.65, 2.2 and 1.75.
      const float y = 2.65F - 0.45F * static_cast<float>(k);
      mesh.Quad(place(-0.5F, y - 0.12F, 0.06F), place(0.5F, y - 0.12F, 0.06F), place(0.5F, y + 0.12F, 0.06F),
                place(-0.5F, y + 0.12F, 0.06F), kBoardStripe);
    }
  }
}
