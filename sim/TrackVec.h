#pragma once
// A point or direction on the ground plane: world x and world z, in metres.
// The track geometry works in double precision: curvature comes from second
// differences of points a metre apart a few kilometres from the origin, where
// single precision would be mostly noise.
//
// Headings are in degrees, 0 facing +z, positive turning towards +x; the
// right-hand side of a direction d is (d.z, -d.x).

#include <cmath>
#include <numbers>

struct TrackVec {
  double x = 0;
  double z = 0;

  friend constexpr TrackVec operator+(TrackVec a, TrackVec b) { return {a.x + b.x, a.z + b.z}; }
  friend constexpr TrackVec operator-(TrackVec a, TrackVec b) { return {a.x - b.x, a.z - b.z}; }
  friend constexpr TrackVec operator-(TrackVec a) { return {-a.x, -a.z}; }
  friend constexpr TrackVec operator*(TrackVec a, double s) { return {a.x * s, a.z * s}; }
  friend constexpr TrackVec operator*(double s, TrackVec a) { return {a.x * s, a.z * s}; }
  friend constexpr bool operator==(TrackVec, TrackVec) = default;

  [[nodiscard]] double length() const { return std::hypot(x, z); }
  [[nodiscard]] TrackVec normalized() const {
    const double l = length();
    return l > 1e-12 ? TrackVec{x / l, z / l} : TrackVec{};
  }
  // The direction rotated a quarter turn clockwise seen from above: to the right of travel.
  [[nodiscard]] constexpr TrackVec right() const { return {z, -x}; }

  [[nodiscard]] static constexpr double Dot(TrackVec a, TrackVec b) { return a.x * b.x + a.z * b.z; }
  // Positive when b lies to the right of a (turning from a to b increases the heading).
  [[nodiscard]] static constexpr double Cross(TrackVec a, TrackVec b) { return a.z * b.x - a.x * b.z; }
  [[nodiscard]] static double Distance(TrackVec a, TrackVec b) { return (a - b).length(); }

  [[nodiscard]] static TrackVec FromHeading(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {std::sin(r), std::cos(r)};
  }
  [[nodiscard]] double heading() const { return std::atan2(x, z) * 180.0 / std::numbers::pi; }
};

// An angle brought into (-180, 180].
[[nodiscard]] inline double WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}
