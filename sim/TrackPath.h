#pragma once
// A closed curve sampled at nearly even spacing: a layout's centerline or a
// racing line. Point i sits at arc length s(i) from point 0; the curve closes
// from the last point back to the first. Answers where a car is along it
// (projection) quickly, near a hint or anywhere through a bucket index.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sim/TrackVec.h"

class TrackFilletPath;

struct TrackProjection {
  std::size_t segment = 0;  // the segment from point(segment) to the next point
  double s = 0;             // arc length of the nearest point
  TrackVec point;           // the nearest point on the curve
  double lateral = 0;       // signed offset of the queried point, positive to the right of travel
  double distance = 0;
};

class TrackPath {
 public:
  TrackPath() = default;
  // At least three points, no two neighbours at the same place.
  explicit TrackPath(std::vector<TrackVec> points);
  // Samples the chain at about `spacing` metres, starting at arc length `startS`.
  [[nodiscard]] static TrackPath Sample(const TrackFilletPath& chain, double spacing, double startS);

  [[nodiscard]] std::size_t size() const { return points_.size(); }
  [[nodiscard]] double length() const { return length_; }
  [[nodiscard]] const std::vector<TrackVec>& points() const { return points_; }
  [[nodiscard]] TrackVec point(std::size_t i) const { return points_[i % points_.size()]; }
  [[nodiscard]] double s(std::size_t i) const { return s_[i % s_.size()]; }
  // Unit direction of travel at point i (central difference).
  [[nodiscard]] TrackVec tangent(std::size_t i) const;
  [[nodiscard]] TrackVec right(std::size_t i) const { return tangent(i).right(); }
  [[nodiscard]] double heading(std::size_t i) const { return tangent(i).heading(); }
  // Signed curvature at point i (1/m, positive turning right), from the circle
  // through the points about `span` metres before and after it.
  [[nodiscard]] double curvature(std::size_t i, double span = 3.0) const;

  [[nodiscard]] double wrap(double s) const;
  // Index of the sample at or just before arc length s.
  [[nodiscard]] std::size_t indexAt(double s) const;
  [[nodiscard]] TrackVec pointAt(double s) const;
  [[nodiscard]] TrackVec tangentAt(double s) const;

  // Nearest point of the curve. With a hint (the segment of an earlier
  // answer) only the stretch around it is searched first, so a car keeps its
  // place even where the curve passes close to itself.
  [[nodiscard]] TrackProjection project(TrackVec p) const;
  [[nodiscard]] TrackProjection project(TrackVec p, std::size_t hint) const;

  // Whether any part of the curve lies within `radius` of p.
  [[nodiscard]] bool comesWithin(TrackVec p, double radius) const;

  // The closest the curve comes to itself between points more than `arcGap`
  // apart along it, looking no further than `radius`; `radius` when it never
  // comes that close. `where` receives the place.
  [[nodiscard]] double minSeparation(double arcGap, double radius, TrackVec* where = nullptr) const;

  // The same curve driven the other way, point 0 kept in place.
  [[nodiscard]] TrackPath reversed() const;

 private:
  [[nodiscard]] TrackProjection projectOnSegment(TrackVec p, std::size_t i) const;
  // The square of p's distance from segment i: enough to choose the nearest,
  // whose full projection is then made once.
  [[nodiscard]] double distance2ToSegment(TrackVec p, std::size_t i) const;
  // The nearest point within `window` segments either side of `hint`, when it
  // lies inside the window and near the curve.
  [[nodiscard]] std::optional<TrackProjection> projectNear(TrackVec p, std::size_t hint, std::size_t window) const;
  // Calls visit(projection) for every segment in the cells within `radius`
  // of p, until visit returns false.
  template <class Visit>
  void visitNear(TrackVec p, double radius, Visit visit) const;
  [[nodiscard]] static std::int64_t cellKey(std::int64_t cx, std::int64_t cz);
  [[nodiscard]] std::int64_t cellOf(double v) const;
  void buildIndex();

  std::vector<TrackVec> points_;
  std::vector<double> s_;
  double length_ = 0;
  double cellSize_ = 12;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
  std::int64_t maxRing_ = 0;
};
