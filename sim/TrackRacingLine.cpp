#include "sim/TrackRacingLine.h"

#include <algorithm>
#include <cmath>

namespace {

// The line is shaped on knots this far apart (0: every centerline point),
// with at most this many sweeps on each.
struct Level {
  double spacing;
  int sweeps;
};
constexpr Level kLevels[] = {{24.0, 3000}, {12.0, 500}, {6.0, 200}, {3.0, 100}, {0.0, 60}};
constexpr double kOverRelaxation = 1.7;
constexpr double kSettled = 1e-4;  // metres of movement in a sweep

}  // namespace

namespace {

// Projected Gauss-Seidel (over-relaxed) on the sum of squared second
// differences of the points c + normal * alpha, each alpha kept within
// [-w, w]. Returns the sweeps used.
int relax(const std::vector<TrackVec>& c, const std::vector<TrackVec>& normal, double w, int maxSweeps,
          std::vector<double>& alpha) {
  const std::size_t m = c.size();
  auto at = [&](std::size_t j) { return c[j % m] + normal[j % m] * alpha[j % m]; };
  for (int sweep = 1; sweep <= maxSweeps; ++sweep) {
    double moved = 0;
    for (std::size_t i = 0; i < m; ++i) {
      const TrackVec p0 = at(i + m - 2);
      const TrackVec p1 = at(i + m - 1);
      const TrackVec p2 = at(i);
      const TrackVec p3 = at(i + 1);
      const TrackVec p4 = at(i + 2);
      // Bends centred on the point before, the point and the point after,
      // which hold this point with weights 1, -2, 1.
      const TrackVec before = p0 - p1 * 2.0 + p2;
      const TrackVec here = p1 - p2 * 2.0 + p3;
      const TrackVec after = p2 - p3 * 2.0 + p4;
      const double gradient = TrackVec::Dot(before - here * 2.0 + after, normal[i]);
      const double updated = std::clamp(alpha[i] - kOverRelaxation * gradient / 6.0, -w, w);
      moved = std::max(moved, std::abs(updated - alpha[i]));
      alpha[i] = updated;
    }
    if (moved < kSettled) return sweep;
  }
  return maxSweeps;
}

}  // namespace

TrackRacingLine TrackRacingLine::Compute(const TrackPath& centerline, double halfWidth) {
  const std::size_t n = centerline.size();
  const double w = std::max(0.0, halfWidth);
  std::vector<double> offset(n, 0.0);

  // Coarse to fine: the broad shape settles quickly on knots far apart, each
  // finer level starts from the one before and only has local work left.
  for (const Level& level : kLevels) {
    const auto wanted = static_cast<std::size_t>(std::lround(centerline.length() / level.spacing));
    const std::size_t m = level.spacing <= 0 ? n : std::clamp<std::size_t>(wanted, 8, n);
    std::vector<std::size_t> index(m);
    std::vector<TrackVec> c(m);
    std::vector<TrackVec> normal(m);
    std::vector<double> alpha(m);
    for (std::size_t j = 0; j < m; ++j) {
      index[j] = j * n / m;
      c[j] = centerline.point(index[j]);
      normal[j] = centerline.right(index[j]);
      alpha[j] = offset[index[j]];
    }
    relax(c, normal, w, level.sweeps, alpha);
    for (std::size_t j = 0; j < m; ++j) {
      const std::size_t from = index[j];
      const std::size_t to = j + 1 < m ? index[j + 1] : n;
      for (std::size_t k = from; k < to; ++k) {
        const double t = static_cast<double>(k - from) / static_cast<double>(to - from);
        offset[k] = alpha[j] + (alpha[(j + 1) % m] - alpha[j]) * t;
      }
    }
  }

  std::vector<TrackVec> points(n);
  for (std::size_t k = 0; k < n; ++k) points[k] = centerline.point(k) + centerline.right(k) * offset[k];
  TrackRacingLine line;
  line.path_ = TrackPath(std::move(points));
  line.offset_ = std::move(offset);
  return line;
}
