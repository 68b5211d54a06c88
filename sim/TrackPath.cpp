/*
 * Measures a closed loop of points by arc length and finds the place on it nearest to a position.
 * The constructor fills the arc-length table, then a grid of cells listing the segments whose
 * bounding boxes reach them; the queries only read these. Arc-length queries wrap s and look up
 * its segment in the table. Nearest-point queries with a hint try a few segments around it, then a
 * wider stretch, and fall back on rings of grid cells.
 */
#include "sim/TrackPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "sim/TrackFilletPath.h"

namespace {

// How far either side of a hint the searches look: a car moves a segment or
// two between two questions, so a few segments settle nearly every one; the
// wide window catches a car moved further; and how far off the curve an
// answer found there may be before the whole curve is searched.
constexpr std::size_t kNearWindow = 4;
constexpr std::size_t kHintWindow = 60;
constexpr double kHintTrust = 25.0;

}  // namespace

TrackPath::TrackPath(std::vector<TrackVec> points) : points_(std::move(points)) {
  assert(points_.size() >= 3 && "a closed curve needs at least three points");
  s_.resize(points_.size());
  double s = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    s_[i] = s;
    s += TrackVec::Distance(points_[i], points_[(i + 1) % points_.size()]);
  }
  // The sum includes the chord from the last point back to the first, so length_ exceeds the last
  // entry of s_ by that closing segment.
  length_ = s;
  buildIndex();
}

TrackPath TrackPath::Sample(const TrackFilletPath& chain, double spacing, double startS) {
  // Rounding up keeps the step no longer than spacing: a chain of 100 at spacing 3 gives 34 points
  // 2.94 apart. The last point stops one step short of the start, which the closing segment then
  // spans.
  const auto count = static_cast<std::size_t>(std::max(3.0, std::ceil(chain.length() / spacing)));
  const double step = chain.length() / static_cast<double>(count);
  std::vector<TrackVec> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) points.push_back(chain.pointAt(startS + step * static_cast<double>(i)));
  return TrackPath(std::move(points));
}

TrackVec TrackPath::tangent(std::size_t i) const {
  const std::size_t n = points_.size();
  return (points_[(i + 1) % n] - points_[(i + n - 1) % n]).normalized();
}

double TrackPath::curvature(std::size_t i, double span) const {
  const std::size_t n = points_.size();
  const double spacing = length_ / static_cast<double>(n);
  // The cap of n / 3 keeps the three points distinct on a short loop. With samples 2 m apart, a
  // span of 5 gives round(2.5) = 3 samples, so the circle reaches 6 m each way.
  const auto h = static_cast<std::size_t>(std::clamp(std::round(span / spacing), 1.0, static_cast<double>(n / 3)));
  const TrackVec a = points_[(i + n - h) % n];
  const TrackVec b = points_[i % n];
  const TrackVec c = points_[(i + h) % n];
  const double denominator = TrackVec::Distance(a, b) * TrackVec::Distance(b, c) * TrackVec::Distance(a, c);
  if (denominator < 1e-12) return 0;
  // The cross product is twice the triangle's signed area, which makes this 4 * area / (product of
  // the sides), the inverse of the circle's radius.
  return 2.0 * TrackVec::Cross(b - a, c - b) / denominator;
}

double TrackPath::wrap(double s) const {
  double w = std::fmod(s, length_);
  // fmod keeps the sign of s: on a loop of 100, -5 stays -5 and becomes 95 here.
  if (w < 0) w += length_;
  return w;
}

std::size_t TrackPath::indexAt(double s) const {
  const double w = wrap(s);
  const auto it = std::upper_bound(s_.begin(), s_.end(), w);
  // s_[0] is 0 and w is never negative, so upper_bound lands past the first entry and the
  // subtraction cannot underflow. With entries 0, 3, 6 and length 9, w = 3 gives index 1 and w = 8
  // gives 2, the closing segment.
  return static_cast<std::size_t>(std::distance(s_.begin(), it)) - 1;
}

TrackVec TrackPath::pointAt(double s) const {
  const double w = wrap(s);
  const std::size_t i = indexAt(w);
  const TrackVec a = points_[i];
  const TrackVec b = points_[(i + 1) % points_.size()];
  const double segment = TrackVec::Distance(a, b);
  const double t = segment > 1e-12 ? (w - s_[i]) / segment : 0.0;
  return a + (b - a) * t;
}

TrackVec TrackPath::tangentAt(double s) const {
  const std::size_t i = indexAt(s);
  return (points_[(i + 1) % points_.size()] - points_[i]).normalized();
}

TrackProjection TrackPath::projectOnSegment(TrackVec p, std::size_t i) const {
  const TrackVec a = points_[i];
  const TrackVec b = points_[(i + 1) % points_.size()];
  const TrackVec ab = b - a;
  const double ab2 = TrackVec::Dot(ab, ab);
  const double t = ab2 > 1e-12 ? std::clamp(TrackVec::Dot(p - a, ab) / ab2, 0.0, 1.0) : 0.0;
  const TrackVec q = a + ab * t;
  const double segment = std::sqrt(ab2);
  // The wrap turns the end of the closing segment into s = 0. Where t was clamped to an end,
  // lateral holds only the sideways part of the gap and can be smaller than distance.
  return {.segment = i,
          .s = wrap(s_[i] + t * segment),
          .point = q,
          .lateral = segment > 1e-12 ? TrackVec::Dot(p - q, ab.right() * (1.0 / segment)) : 0.0,
          // A plain square root: hypot's care for overflow costs the
          // autopilot's every question, and track distances never overflow.
          .distance = std::sqrt(TrackVec::Dot(p - q, p - q))};
}

// Uses the same clamping as projectOnSegment; the two must agree, or projectNear would pick one
// segment and report another's distance.
double TrackPath::distance2ToSegment(TrackVec p, std::size_t i) const {
  const TrackVec a = points_[i];
  const TrackVec ab = points_[(i + 1) % points_.size()] - a;
  const double ab2 = TrackVec::Dot(ab, ab);
  const double t = ab2 > 1e-12 ? std::clamp(TrackVec::Dot(p - a, ab) / ab2, 0.0, 1.0) : 0.0;
  const TrackVec d = p - (a + ab * t);
  return TrackVec::Dot(d, d);
}

// The mask stops a negative cz from spreading its sign bits over the half that holds cx. Keys are
// unique while both coordinates fit in 32 bits.
std::int64_t TrackPath::cellKey(std::int64_t cx, std::int64_t cz) { return (cx << 32) ^ (cz & 0xffffffffLL); }

// Floor rather than truncation: -1 belongs to cell -1, whereas truncating would make cell 0 twice
// as wide as the others.
std::int64_t TrackPath::cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cellSize_)); }

void TrackPath::buildIndex() {
  cells_.clear();
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -minX;
  double minZ = minX;
  double maxZ = -minX;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const TrackVec a = points_[i];
    const TrackVec b = points_[(i + 1) % points_.size()];
    minX = std::min(minX, a.x);
    maxX = std::max(maxX, a.x);
    minZ = std::min(minZ, a.z);
    maxZ = std::max(maxZ, a.z);
    // Covers the segment's whole bounding box, so a segment can be listed in cells it does not
    // cross, and in several at once. From x = 10 to 14 with cells of 12, it enters columns 0 and
    // 1.
    for (std::int64_t cx = cellOf(std::min(a.x, b.x)); cx <= cellOf(std::max(a.x, b.x)); ++cx) {
      for (std::int64_t cz = cellOf(std::min(a.z, b.z)); cz <= cellOf(std::max(a.z, b.z)); ++cz) {
        cells_[cellKey(cx, cz)].push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  maxRing_ = static_cast<std::int64_t>(std::ceil(std::hypot(maxX - minX, maxZ - minZ) / cellSize_)) + 2;
}

TrackProjection TrackPath::project(TrackVec p) const {
  TrackProjection best{.distance = std::numeric_limits<double>::infinity()};
  const std::int64_t qx = cellOf(p.x);
  const std::int64_t qz = cellOf(p.z);
  auto visit = [&](std::int64_t cx, std::int64_t cz) {
    const auto it = cells_.find(cellKey(cx, cz));
    if (it == cells_.end()) return;
    for (const std::uint32_t i : it->second) {
      const TrackProjection candidate = projectOnSegment(p, i);
      if (candidate.distance < best.distance) best = candidate;
    }
  };
  // Rings of cells around the query, until nothing nearer can lie further out.
  for (std::int64_t ring = 0; ring <= maxRing_; ++ring) {
    // Walks the two full rows of the ring, then the two sides without their corners, so each cell
    // is visited once.
    for (std::int64_t d = -ring; d <= ring; ++d) {
      visit(qx + d, qz - ring);
      if (ring > 0) visit(qx + d, qz + ring);
      if (d != -ring && d != ring) {
        visit(qx - ring, qz + d);
        visit(qx + ring, qz + d);
      }
    }
    // Everything unvisited lies more than ring * cellSize_ away, since p is somewhere inside the
    // middle cell. A hit at 15 m in ring 1 is not yet final (12 m), but ring 2 settles it (24 m).
    if (best.distance <= static_cast<double>(ring) * cellSize_) return best;
  }
  // Far away from the whole curve: look at every segment.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const TrackProjection candidate = projectOnSegment(p, i);
    if (candidate.distance < best.distance) best = candidate;
  }
  return best;
}

std::optional<TrackProjection> TrackPath::projectNear(TrackVec p, std::size_t hint, std::size_t window) const {
  const std::size_t n = points_.size();
  double bestDistance2 = std::numeric_limits<double>::infinity();
  std::size_t bestOffset = 0;
  std::size_t bestSegment = 0;
  for (std::size_t k = 0; k <= 2 * window; ++k) {
    // Adding n before subtracting keeps the unsigned sum from going below zero, provided window is
    // at most n. With n = 200, hint 2 and window 4, the first segment is 198.
    const std::size_t i = (hint % n + n - window + k) % n;
    const double distance2 = distance2ToSegment(p, i);
    if (distance2 < bestDistance2) {
      bestDistance2 = distance2;
      bestOffset = k;
      bestSegment = i;
    }
  }
  const TrackProjection best = projectOnSegment(p, bestSegment);
  // Nearest at an end of the window: the car may be nearer further on.
  const bool atWindowEdge = bestOffset == 0 || bestOffset == 2 * window;
  if (!atWindowEdge && best.distance <= kHintTrust) return best;
  return std::nullopt;
}

TrackProjection TrackPath::project(TrackVec p, std::size_t hint) const {
  const std::size_t n = points_.size();
  // On a loop this short the wide window would wrap onto itself, and its edges would no longer
  // mark the limit of what was searched.
  if (n <= 2 * kHintWindow + 1) return project(p);
  if (const auto near = projectNear(p, hint, kNearWindow)) return *near;
  if (const auto wide = projectNear(p, hint, kHintWindow)) return *wide;
  return project(p);
}

// Scans a square of cells, so visit may receive segments further off than radius, and the same
// segment more than once; callers must test the distance themselves.
template <class Visit>
void TrackPath::visitNear(TrackVec p, double radius, Visit visit) const {
  const auto reach = static_cast<std::int64_t>(std::ceil(radius / cellSize_));
  const std::int64_t qx = cellOf(p.x);
  const std::int64_t qz = cellOf(p.z);
  for (std::int64_t cx = qx - reach; cx <= qx + reach; ++cx) {
    for (std::int64_t cz = qz - reach; cz <= qz + reach; ++cz) {
      const auto it = cells_.find(cellKey(cx, cz));
      if (it == cells_.end()) continue;
      for (const std::uint32_t j : it->second) {
        if (!visit(projectOnSegment(p, j))) return;
      }
    }
  }
}

bool TrackPath::comesWithin(TrackVec p, double radius) const {
  bool found = false;
  visitNear(p, radius, [&](const TrackProjection& q) {
    found = q.distance < radius;
    return !found;
  });
  return found;
}

double TrackPath::minSeparation(double arcGap, double radius, TrackVec* where) const {
  double best = radius;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    visitNear(points_[i], radius, [&](const TrackProjection& q) {
      const double along = std::abs(q.s - s_[i]);
      // The shorter way round counts: on a loop of 1000, s = 990 and s = 10 are 20 apart, not 980.
      // Without the gap test each point would find its own segment at distance 0.
      if (std::min(along, length_ - along) > arcGap && q.distance < best) {
        best = q.distance;
        if (where != nullptr) *where = points_[i];
      }
      return true;
    });
  }
  return best;
}

TrackPath TrackPath::reversed() const {
  std::vector<TrackVec> points;
  points.reserve(points_.size());
  points.push_back(points_[0]);
  for (std::size_t i = points_.size() - 1; i > 0; --i) points.push_back(points_[i]);
  return TrackPath(std::move(points));
}
