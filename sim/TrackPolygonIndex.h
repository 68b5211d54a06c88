#pragma once
// Convex polygons on the ground with a bucket index, to say quickly which of
// them (if any) holds a point: what a wheel has under it. Owns its polygons.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sim/TrackVec.h"

// A convex polygon, counter-clockwise in the (x, z) plane taken as a
// standard right-handed 2D frame (positive signed area), as the physics
// expects its ground shapes.
using TrackPolygon = std::vector<TrackVec>;

class TrackPolygonIndex {
 public:
  TrackPolygonIndex() = default;
  explicit TrackPolygonIndex(std::vector<TrackPolygon> polygons, double cellSize = 10.0);

  [[nodiscard]] const std::vector<TrackPolygon>& polygons() const { return polygons_; }
  [[nodiscard]] std::size_t size() const { return polygons_.size(); }

  // Index of a polygon holding p (its boundary counts as inside), if any.
  [[nodiscard]] std::optional<std::size_t> find(TrackVec p) const;

  [[nodiscard]] static bool Contains(const TrackPolygon& polygon, TrackVec p);
  [[nodiscard]] static double SignedArea(const TrackPolygon& polygon);
  [[nodiscard]] static bool IsConvex(const TrackPolygon& polygon);

 private:
  [[nodiscard]] std::int64_t key(double x, double z) const;

  std::vector<TrackPolygon> polygons_;
  double cellSize_ = 10.0;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};
