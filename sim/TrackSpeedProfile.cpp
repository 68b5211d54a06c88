/*
 * Computes a speed for each point of a closed line, then reads it back by arc length or as a lap
 * time. Compute first sets the speed each bend allows, then lowers it in a forward pass for
 * acceleration and a backward pass for braking. The profile stores speeds only, so later calls
 * must be given the same line.
 */
#include "sim/TrackSpeedProfile.h"

#include <algorithm>
#include <cmath>

namespace {

// Longitudinal grip left over while cornering with lateral acceleration
// `lateral`, as a share of the full figure; never quite zero so a car at the
// limit still creeps out of the corner.
double remainingShare(double lateral, double gripAcceleration) {
  const double used = std::min(1.0, lateral / gripAcceleration);
  // Cornering and longitudinal grip share a circle: using 0.6 sideways leaves 0.8 lengthways.
  return std::max(0.1, std::sqrt(1.0 - used * used));
}

}  // namespace

TrackSpeedProfile TrackSpeedProfile::Compute(const TrackPath& line, const RacingLimits& limits) {
  const std::size_t n = line.size();
  // The floor keeps this above zero, as remainingShare divides by it.
  const double gripAcceleration = std::max(0.05, limits.grip) * kGravity;
  std::vector<double> curvature(n);
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    curvature[i] = std::abs(line.curvature(i, 5.0));
    // From v² * curvature = grip: a radius of 100 m at grip 1 allows sqrt(981), about 31.3 m/s.
    const double cornerSpeed = curvature[i] > 1e-9 ? std::sqrt(gripAcceleration / curvature[i]) : limits.topSpeed;
    v[i] = std::min(limits.topSpeed, cornerSpeed);
  }
  // The slowest point cannot get slower: both passes start there and go once round.
  const auto slowest = static_cast<std::size_t>(std::distance(v.begin(), std::min_element(v.begin(), v.end())));
  auto step = [&](double from, double kappa, double acceleration, double ds) {
    const double share = remainingShare(from * from * kappa, gripAcceleration);
    // Constant acceleration over ds: 20 m/s gaining 4 m/s² for 10 m on a straight gives sqrt(480),
    // about 21.9 m/s.
    return std::sqrt(from * from + 2.0 * acceleration * share * ds);
  };
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t prev = (slowest + k - 1) % n;
    const std::size_t i = (slowest + k) % n;
    const double ds = TrackVec::Distance(line.point(prev), line.point(i));
    v[i] = std::min(v[i], step(v[prev], curvature[prev], limits.acceleration, ds));
  }
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t next = (slowest + n - k + 1) % n;
    const std::size_t i = (slowest + n - k) % n;
    const double ds = TrackVec::Distance(line.point(next), line.point(i));
    // Runs against travel: v[i] is capped at the speed from which braking over ds still meets
    // v[next].
    v[i] = std::min(v[i], step(v[next], curvature[next], limits.braking, ds));
  }
  TrackSpeedProfile profile;
  profile.speed_ = std::move(v);
  return profile;
}

double TrackSpeedProfile::speedAt(const TrackPath& line, double s) const {
  const double w = line.wrap(s);
  const std::size_t i = line.indexAt(w);
  // The closing segment ends at the line's length, since s(i + 1) would wrap to 0 there.
  const double next = i + 1 < line.size() ? line.s(i + 1) : line.length();
  const double span = next - line.s(i);
  const double t = span > 1e-12 ? (w - line.s(i)) / span : 0.0;
  return speed(i) + (speed(i + 1) - speed(i)) * t;
}

double TrackSpeedProfile::lapTime(const TrackPath& line) const {
  double time = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const double ds = TrackVec::Distance(line.point(i), line.point(i + 1));
    // The mean of the end speeds is exact for constant acceleration; the floor prevents division
    // by zero.
    time += ds / std::max(0.1, (speed(i) + speed(i + 1)) / 2);
  }
  return time;
}

double TrackSpeedProfile::minSpeed() const { return *std::min_element(speed_.begin(), speed_.end()); }
double TrackSpeedProfile::maxSpeed() const { return *std::max_element(speed_.begin(), speed_.end()); }
