/*
 * Tests speed profiles and racing lines against limits that follow from simple mechanics. A circle
 * comes first, where the right speed is known in closed form; then every layout's racing line is
 * built from its loaded circuit, given a profile and compared with the centerline or checked step
 * by step. A profile holds one speed per point of the path it was computed from, so lapTime always
 * gets that same path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/TrackRacingLine.h"
#include "sim/TrackSpeedProfile.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

// Metres kept free between the line and the road's edge: on a 12 m road the offset may reach 4 m
// to either side.
constexpr double kMargin = 2.0;

// The last point stops one step short of the first, because the path closes itself. 300 points at
// a radius of 60 m lie about 1.26 m apart.
TrackPath circle(double radius, std::size_t points) {
  std::vector<TrackVec> p;
  for (std::size_t i = 0; i < points; ++i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(points);
    p.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  return TrackPath(std::move(p));
}

TEST(TrackSpeedProfileTest, OnACircleEveryPointGoesAtTheCornerSpeed) {
  const TrackPath loop = circle(60.0, 300);
  for (const double grip : {0.8, 1.2}) {
    const auto profile = TrackSpeedProfile::Compute(loop, {.grip = grip, .topSpeed = 100});
    // From v² / r = grip * g. A grip of 0.8 gives about 21.7 m/s and 1.2 about 26.6 m/s, both far
    // below the top speed, so grip alone decides.
    const double expected = std::sqrt(grip * TrackSpeedProfile::kGravity * 60.0);
    EXPECT_NEAR(profile.minSpeed(), expected, 0.01 * expected);
    EXPECT_NEAR(profile.maxSpeed(), expected, 0.01 * expected);
    EXPECT_NEAR(profile.lapTime(loop), loop.length() / expected, 0.02 * loop.length() / expected);
  }
  // A top speed below the corner speed caps it.
  EXPECT_NEAR(TrackSpeedProfile::Compute(loop, {.grip = 1.0, .topSpeed = 10}).maxSpeed(), 10.0, 1e-9);
}

class TrackRacingLineTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(TrackRacingLineTest, StaysOnTheRoadAndBeatsTheCenterline) {
  const TrackGeometry& g = LoadedCircuit(GetParam().key);
  const std::size_t li = GetParam().layout;
  const RacingLimits limits{.grip = 1.1, .acceleration = 5.0, .braking = 9.0, .topSpeed = 75.0};
  for (const int direction : {1, 2}) {
    SCOPED_TRACE("direction " + std::to_string(direction));
    const TrackRacingLine line = g.racingLine(li, direction, kMargin);
    const TrackPath center = g.directedCenterline(li, direction);
    // Equal sizes let the loop compare both paths under one index.
    ASSERT_EQ(line.path().size(), center.size());
    double worstCenter = 0;
    double worstLine = 0;
    for (std::size_t i = 0; i < center.size(); ++i) {
      ASSERT_LE(std::abs(line.offset(i)), g.halfWidth() - kMargin + 1e-9) << "point " << i;
      ASSERT_EQ(g.surfaceAt(li, line.path().point(i)), TrackSurface::Asphalt) << "point " << i;
      worstCenter = std::max(worstCenter, std::abs(center.curvature(i, 5.0)));
      worstLine = std::max(worstLine, std::abs(line.path().curvature(i, 5.0)));
    }
    // No kinks: the line bends about as hard as the road at its tightest
    // (the smoothest line can tighten a hairpin's apex a little while it
    // opens up the entry and exit), and it gains time over the lap.
    EXPECT_LT(worstLine, 1.2 * worstCenter);
    // Both laps use the same limits, so the gain comes from the shape of the path alone.
    const double lineTime = TrackSpeedProfile::Compute(line.path(), limits).lapTime(line.path());
    const double centerTime = TrackSpeedProfile::Compute(center, limits).lapTime(center);
    EXPECT_LT(lineTime, 0.97 * centerTime);
    // Point 0 is still at the line: laps are measured from the same place.
    EXPECT_LT(TrackVec::Distance(line.path().point(0), g.line().center), g.halfWidth());
  }
}

TEST_P(TrackRacingLineTest, TheSpeedProfileRespectsGripAccelerationAndBraking) {
  const TrackGeometry& g = LoadedCircuit(GetParam().key);
  const RacingLimits limits{.grip = 0.9, .acceleration = 3.0, .braking = 6.0, .topSpeed = 45.0};
  const TrackRacingLine line = g.racingLine(GetParam().layout, 2, kMargin);
  const TrackPath& p = line.path();
  const auto profile = TrackSpeedProfile::Compute(p, limits);
  ASSERT_EQ(profile.size(), p.size());
  const double gripAcceleration = limits.grip * TrackSpeedProfile::kGravity;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double v = profile.speed(i);
    const double next = profile.speed(i + 1);
    const double ds = TrackVec::Distance(p.point(i), p.point(i + 1));
    ASSERT_LE(v, limits.topSpeed + 1e-9);
    // Sideways acceleration is v² times curvature and must stay within what the tyres give.
    ASSERT_LE(v * v * std::abs(p.curvature(i, 5.0)), gripAcceleration * (1 + 1e-9)) << "point " << i;
    // Over a step ds, v² can grow by at most 2 * a * ds: from 20 m/s with 3 m/s² over 1.5 m, 400
    // becomes at most 409, or about 20.2 m/s. The next line bounds the drop under braking in the
    // same way. The last point is paired with the first, so the limits also hold across the line.
    ASSERT_LE(next * next - v * v, 2 * limits.acceleration * ds + 1e-6) << "point " << i;
    ASSERT_LE(v * v - next * next, 2 * limits.braking * ds + 1e-6) << "point " << i;
  }
  // A grippier car laps faster on the same line.
  const RacingLimits grippier{.grip = 1.4, .acceleration = 3.0, .braking = 6.0, .topSpeed = 45.0};
  // A strict comparison: some part of each lap must be limited by grip and not just by pull,
  // brakes or top speed.
  EXPECT_LT(TrackSpeedProfile::Compute(p, grippier).lapTime(p), profile.lapTime(p));
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, TrackRacingLineTest, testing::ValuesIn(AllLayouts()), LayoutCaseName);

}  // namespace
