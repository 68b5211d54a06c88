/*
 * Finds which polygon holds a point by testing only those listed in the point's grid cell. The
 * constructor lists each polygon in the cells its bounding box touches, and find then runs the
 * exact edge test on that short list. The cell size must stay as it was when the cells were
 * filled, because lookups compute their keys from it.
 */
#include "sim/TrackPolygonIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::int64_t cell(double v, double size) { return static_cast<std::int64_t>(std::floor(v / size)); }
std::int64_t pack(std::int64_t cx, std::int64_t cz) { return (cx << 32) ^ (cz & 0xffffffffLL); }

// Standard 2D cross product of (x, z) vectors: positive when b is
// counter-clockwise from a.
double ccwCross(TrackVec a, TrackVec b) { return a.x * b.z - a.z * b.x; }

}  // namespace

TrackPolygonIndex::TrackPolygonIndex(std::vector<TrackPolygon> polygons, double cellSize)
    : polygons_(std::move(polygons)), cellSize_(cellSize) {
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    // Reading front() requires each polygon to have at least one vertex.
    double minX = polygons_[i].front().x;
    double maxX = minX;
    double minZ = polygons_[i].front().z;
    double maxZ = minZ;
    for (const TrackVec p : polygons_[i]) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
    }
    for (std::int64_t cx = cell(minX, cellSize_); cx <= cell(maxX, cellSize_); ++cx) {
      for (std::int64_t cz = cell(minZ, cellSize_); cz <= cell(maxZ, cellSize_); ++cz) {
        cells_[pack(cx, cz)].push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
}

std::int64_t TrackPolygonIndex::key(double x, double z) const { return pack(cell(x, cellSize_), cell(z, cellSize_)); }

std::optional<std::size_t> TrackPolygonIndex::find(TrackVec p) const {
  const auto it = cells_.find(key(p.x, p.z));
  if (it == cells_.end()) return std::nullopt;
  for (const std::uint32_t i : it->second) {
    // Lists are filled in index order, so where polygons overlap or share an edge the lowest index
    // wins.
    if (Contains(polygons_[i], p)) return i;
  }
  return std::nullopt;
}

bool TrackPolygonIndex::Contains(const TrackPolygon& polygon, TrackVec p) {
  // A millimetre of tolerance keeps points on a shared edge inside both neighbours.
  constexpr double kTolerance = 1e-3;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TrackVec a = polygon[i];
    const TrackVec b = polygon[(i + 1) % n];
    const TrackVec edge = b - a;
    const double length = edge.length();
    if (length < 1e-12) continue;
    // Dividing by the edge length gives the distance from the edge line, negative outside a
    // counter-clockwise polygon. For the edge (0, 0) to (2, 0), a point at z = -0.0005 passes and
    // one at z = -0.002 fails.
    if (ccwCross(edge, p - a) / length < -kTolerance) return false;
  }
  return true;
}

double TrackPolygonIndex::SignedArea(const TrackPolygon& polygon) {
  double twice = 0;
  // Shoelace sum: a unit square gives 1 counter-clockwise and -1 clockwise.
  for (std::size_t i = 0; i < polygon.size(); ++i) twice += ccwCross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return twice / 2;
}

bool TrackPolygonIndex::IsConvex(const TrackPolygon& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const TrackVec a = polygon[i];
    const TrackVec b = polygon[(i + 1) % n];
    const TrackVec c = polygon[(i + 2) % n];
    if (ccwCross(b - a, c - b) < -1e-9) return false;
  }
  // Corners in a straight line pass the loop, so this also rejects polygons with no area.
  return SignedArea(polygon) > 0;
}
