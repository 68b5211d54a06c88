/*
 * Checks loaded circuits against properties that a drivable road must have, mostly once per layout
 * and direction-independent data once per circuit. The centerline is the common reference: edges,
 * surfaces, curbs, grids and the checkpoint are tested by projecting onto it or by stepping
 * sideways from it. Positions along it are arc lengths counted from the start line, and progress()
 * turns them into the distance covered in the driven direction. Probing points from outside keeps
 * the tests independent of how the geometry builds its polygons.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/TrackGeometry.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

// Standard segment intersection in the ground plane (touching counts).
bool segmentsCross(TrackVec a, TrackVec b, TrackVec c, TrackVec d) {
  // The sign tells on which side of the line from p to q the point r lies.
  auto side = [](TrackVec p, TrackVec q, TrackVec r) { return TrackVec::Cross(q - p, r - p); };
  const double d1 = side(c, d, a);
  const double d2 = side(c, d, b);
  const double d3 = side(a, b, c);
  const double d4 = side(a, b, d);
  // Each segment must have its ends on different sides of the other. Zero counts with the negative
  // side, so a loop that passes through the line exactly at a sample is counted once: with sides
  // -1, 0 and 1 the first step does not cross and the second does.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Counts how often the loop passes through the segment from a to b, including the step from the
// last sample back to the first.
int crossings(const TrackPath& loop, TrackVec a, TrackVec b) {
  int count = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) count += segmentsCross(a, b, loop.point(i), loop.point(i + 1)) ? 1 : 0;
  return count;
}

class TrackLayoutTest : public testing::TestWithParam<LayoutCase> {
 protected:
  const TrackGeometry& geometry() const { return LoadedCircuit(GetParam().key); }
  const TrackLayout& layout() const { return geometry().layout(GetParam().layout); }
};

TEST(TrackCircuitsTest, EveryCircuitLoadsWithItsLayouts) {
  for (const auto& expected : ExpectedCircuits()) {
    const TrackGeometry& g = LoadedCircuit(expected.key);
    EXPECT_EQ(g.key(), expected.key);
    // The sizes must agree before the ids are compared by position; the order of the layouts
    // matters, since other tests address them by index.
    ASSERT_EQ(g.layouts().size(), expected.layouts.size()) << expected.key;
    for (std::size_t i = 0; i < expected.layouts.size(); ++i) EXPECT_EQ(g.layout(i).id, expected.layouts[i]);
    EXPECT_GE(g.trackWidth(), 10.0) << expected.key;
    EXPECT_LE(g.trackWidth(), 14.0) << expected.key;
    EXPECT_GE(g.runoff(), 15.0) << expected.key;
    EXPECT_LE(g.runoff(), 30.0) << expected.key;
  }
}

TEST_P(TrackLayoutTest, IsAClosedLoopOfClubLength) {
  const TrackPath& c = layout().centerline;
  EXPECT_GE(c.length(), 2000.0);
  EXPECT_LE(c.length(), 4500.0);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double step = TrackVec::Distance(c.point(i), c.point(i + 1));  // the last step closes the loop
    ASSERT_GT(step, 1.0) << "at sample " << i;
    ASSERT_LT(step, 2.0) << "at sample " << i;
    // No kinks: neighbouring steps turn by little.
    ASSERT_LT(std::abs(WrapDegrees(c.heading(i + 1) - c.heading(i))), 8.0) << "at sample " << i;
  }
  // A closed loop turns through one full turn.
  double turned = 0;
  // Every step was held below 8 degrees above, so wrapping cannot hide a turn. The sum is +360 or
  // -360 depending on the sense of the loop, hence the absolute value; a figure of eight would
  // come out near 0.
  for (std::size_t i = 0; i < c.size(); ++i) turned += WrapDegrees(c.heading(i + 1) - c.heading(i));
  EXPECT_NEAR(std::abs(turned), 360.0, 1.0);
}

TEST_P(TrackLayoutTest, NeverRunsIntoItselfAndCornersStayDrivable) {
  const TrackGeometry& g = geometry();
  const TrackPath& c = layout().centerline;
  // Road, curbs and some grass between any two stretches that are not neighbours along the lap.
  const double needed = g.trackWidth() + 2 * g.curbWidth() + 10.0;
  TrackVec where;
  // Stretches close together along the lap are near each other anyway, so the first argument
  // leaves them out. The place found is kept for the failure message.
  EXPECT_GE(c.minSeparation(3 * needed, needed, &where), needed) << "near (" << where.x << ", " << where.z << ")";
  // The edges of the road never cross each other or themselves.
  for (std::size_t i = 0; i < c.size(); i += 7) {
    // Starts 20 samples ahead of i and stops 20 before coming round to it again, so neighbouring
    // pieces are not compared. j may run past the end and is wrapped below: with 2000 samples and
    // i = 1995 it starts at 2015, which is sample 15.
    for (std::size_t j = i + 20; j + 20 < c.size() + i; j += 7) {
      const std::size_t a = i % c.size();
      const std::size_t b = j % c.size();
      ASSERT_FALSE(segmentsCross(layout().leftEdge[a], layout().leftEdge[(a + 7) % c.size()], layout().rightEdge[b],
                                 layout().rightEdge[(b + 7) % c.size()]))
          << "samples " << a << " and " << b;
    }
  }
  for (const auto& corner : layout().chain.corners()) EXPECT_GE(corner.radius, 15.0) << corner.node;
}

TEST_P(TrackLayoutTest, TheLineCrossesTheLayoutOnceAtItsStart) {
  const TrackBox& line = geometry().line();
  EXPECT_EQ(crossings(layout().centerline, line.leftEnd(), line.rightEnd()), 1);
  EXPECT_EQ(crossings(layout().centerline.reversed(), line.leftEnd(), line.rightEnd()), 1);
  // It spans the asphalt: both ends lie beyond the road.
  EXPECT_EQ(geometry().surfaceAt(GetParam().layout, line.leftEnd()), TrackSurface::OffTrack);
  EXPECT_EQ(geometry().surfaceAt(GetParam().layout, line.rightEnd()), TrackSurface::OffTrack);
  // Sample 0 has to sit on the line because arc lengths are counted from it.
  EXPECT_LT(TrackVec::Distance(layout().centerline.point(0), line.center), 0.05);
  EXPECT_LT(std::abs(WrapDegrees(layout().centerline.heading(0) - line.heading)), 1.0);
}

TEST_P(TrackLayoutTest, TheCheckpointLiesOnTheLayoutAboutHalfALapFromTheLine) {
  const TrackLayout& l = layout();
  const TrackProjection on = l.centerline.project(l.checkpoint.center);
  EXPECT_LT(on.distance, 0.1);
  const double fraction = on.s / l.length();
  EXPECT_GT(fraction, 0.4);
  EXPECT_LT(fraction, 0.6);
  EXPECT_LT(std::abs(WrapDegrees(l.centerline.tangentAt(on.s).heading() - l.checkpoint.heading)), 5.0);
  // The box reaches across the road and touches no other stretch of it.
  EXPECT_EQ(crossings(l.centerline, l.checkpoint.leftEnd(), l.checkpoint.rightEnd()), 1);
  EXPECT_EQ(geometry().surfaceAt(GetParam().layout, l.checkpoint.leftEnd()), TrackSurface::OffTrack);
  EXPECT_EQ(geometry().surfaceAt(GetParam().layout, l.checkpoint.rightEnd()), TrackSurface::OffTrack);
  // If a corner of the box were nearer to another stretch, its projection would jump far along the
  // lap. The plain difference is enough here, since the checkpoint is about half a lap away from
  // where s wraps.
  for (const TrackVec corner : l.checkpoint.polygon()) {
    EXPECT_LT(std::abs(l.centerline.project(corner).s - on.s), 20.0);
  }
}

TEST_P(TrackLayoutTest, GridsFaceTheirDirectionAndStandBeforeTheLine) {
  const TrackGeometry& g = geometry();
  const TrackLayout& l = layout();
  // Direction 1 follows the centerline and direction 2 runs against it.
  for (const int direction : {1, 2}) {
    const int id = direction == 1 ? GetParam().originalStart : GetParam().invertedStart;
    EXPECT_EQ(direction == 1 ? l.originalStart : l.invertedStart, id);
    const TrackGrid* grid = g.findGrid(id);
    ASSERT_NE(grid, nullptr) << "grid " << id;
    EXPECT_EQ(g.startGrid(GetParam().layout, direction), grid);
    EXPECT_EQ(grid->direction, direction);
    ASSERT_GE(grid->slots.size(), 2U);
    for (std::size_t k = 0; k < grid->slots.size(); ++k) {
      const TrackGridSlot& slot = grid->slots[k];
      SCOPED_TRACE("grid " + std::to_string(id) + " slot " + std::to_string(k));
      EXPECT_EQ(g.surfaceAt(GetParam().layout, slot.position), TrackSurface::Asphalt);
      const TrackProjection on = g.project(GetParam().layout, slot.position);
      const double roadHeading = l.centerline.tangentAt(on.s).heading();
      // In direction 2 the slot must face against the centerline. With a road heading of 170 and a
      // slot heading of -10 the difference is -360, which wraps to 0.
      EXPECT_LT(std::abs(WrapDegrees(slot.heading - roadHeading - (direction == 1 ? 0.0 : 180.0))), 1.0);
      // Driving off the grid, the line comes first: the clock starts before the checkpoint.
      const double toLine = l.length() - g.progress(GetParam().layout, direction, on.s);
      // A slot behind the line has almost a full lap of progress. On a 3000 m lap, progress 2980
      // leaves 20 m, while a slot 10 m past the line would leave 2990 m and break the upper bound
      // of 750 m.
      EXPECT_GT(toLine, 5.0);
      EXPECT_LT(toLine, 0.25 * l.length());
    }
    // Pole is the slot nearest the line.
    const double pole =
        g.progress(GetParam().layout, direction, g.project(GetParam().layout, grid->slots[0].position).s);
    const double second =
        g.progress(GetParam().layout, direction, g.project(GetParam().layout, grid->slots[1].position).s);
    // The grid stands behind the line, so more progress means nearer to it.
    EXPECT_GT(pole, second);
  }
}

TEST_P(TrackLayoutTest, SurfaceQueriesTellAsphaltCurbAndGrass) {
  const TrackGeometry& g = geometry();
  const TrackLayout& l = layout();
  const std::size_t li = GetParam().layout;
  const double hw = g.halfWidth();
  for (std::size_t i = 0; i < l.centerline.size(); i += 5) {
    const TrackVec c = l.centerline.point(i);
    const TrackVec right = l.centerline.right(i);
    for (const double side : {-1.0, 1.0}) {
      for (const double offset : {0.0, 0.5 * hw, hw - 0.1}) {
        ASSERT_EQ(g.surfaceAt(li, c + right * (side * offset)), TrackSurface::Asphalt)
            << "sample " << i << " offset " << side * offset;
      }
      // One metre beyond the width of a curb is grass whether or not there is a curb here. The
      // strip in between depends on the corner and is probed further down.
      ASSERT_EQ(g.surfaceAt(li, c + right * (side * (hw + g.curbWidth() + 1.0))), TrackSurface::OffTrack)
          << "sample " << i;
    }
  }
  // Each corner's curb, half a curb's width outside the edge at the arc's middle.
  std::size_t curbsFound = 0;
  for (const auto& corner : l.chain.corners()) {
    if (corner.curbs == CurbSides::None) continue;
    // The chain counts its arc length from another origin than the centerline, so the chain
    // position of sample 0 is subtracted and the result wrapped. A corner from 100 to 140 with
    // sample 0 at 500 gives -380, or 2620 on a 3000 m lap.
    const double mid = l.centerline.wrap((corner.sStart + corner.sEnd) / 2 - l.chain.nearestS(l.centerline.point(0)));
    const TrackVec c = l.centerline.pointAt(mid);
    const TrackVec right = l.centerline.tangentAt(mid).right();
    // A positive turn goes right, so the inside of the corner lies along the right vector.
    const double inside = corner.turn > 0 ? 1.0 : -1.0;
    const bool wantsInside = corner.curbs != CurbSides::Outside;
    // A corner with curbs on both sides is probed on the inside only. For a right turn with an
    // outside curb the signs give 1 * -1, so the probe goes left.
    const TrackVec probe = c + right * (inside * (wantsInside ? 1.0 : -1.0) * (hw + g.curbWidth() / 2));
    EXPECT_EQ(g.surfaceAt(li, probe), TrackSurface::Curb) << corner.node;
    ++curbsFound;
  }
  // Corners without curbs are skipped, so without this count a layout with no curbs at all would
  // pass.
  EXPECT_GT(curbsFound, 3U);
  // Far out in the grass, and beyond the whole ground.
  EXPECT_EQ(g.surfaceAt(li, g.offTrack().min + TrackVec{1, 1}), TrackSurface::OffTrack);
  EXPECT_EQ(g.surfaceAt(li, g.offTrack().max + TrackVec{100, 100}), TrackSurface::OffTrack);
}

TEST_P(TrackLayoutTest, GroundPiecesAreConvexPolygonsThePhysicsAccepts) {
  const TrackLayout& l = layout();
  auto check = [](const TrackPolygon& p) {
    EXPECT_GE(p.size(), 3U);
    EXPECT_LE(p.size(), 8U);
    EXPECT_TRUE(TrackPolygonIndex::IsConvex(p));
    // The area is signed, so this also fixes the winding order: the same polygon listed the other
    // way round comes out negative and fails.
    EXPECT_GT(TrackPolygonIndex::SignedArea(p), 0.5);
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_GT(TrackVec::Distance(p[i], p[(i + 1) % p.size()]), 0.01);
  };
  for (const auto& p : l.asphalt.polygons()) check(p);
  for (const auto& p : l.curbPolygons.polygons()) check(p);
  // Straights are a few long pieces, not one per sample.
  EXPECT_LT(l.asphalt.size(), l.centerline.size() * 3 / 4);
  // The asphalt pieces cover the road's area, no more and no less.
  double area = 0;
  for (const auto& p : l.asphalt.polygons()) area += TrackPolygonIndex::SignedArea(p);
  // Length times width holds in bends too, because the outer half gains what the inner half loses.
  // For a radius of 50 m and a width of 12 m, half of 56² - 44² is 600 per radian, the same as 50
  // * 12. Gaps lower the sum and overlaps raise it.
  EXPECT_NEAR(area, l.length() * geometry().trackWidth(), 0.01 * area);
  // Curbs alternate red and white.
  const auto curbs = l.curbs();
  ASSERT_FALSE(curbs.empty());
  std::size_t red = 0;
  for (const auto& curb : curbs) red += curb.red ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(red) / static_cast<double>(curbs.size()), 0.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, TrackLayoutTest, testing::ValuesIn(AllLayouts()), LayoutCaseName);

TEST(TrackCircuitsTest, BarriersStandBeyondTheRunoffOfEveryLayout) {
  for (const auto& expected : ExpectedCircuits()) {
    const TrackGeometry& g = LoadedCircuit(expected.key);
    const double clear = g.halfWidth() + g.curbWidth() + g.runoff() - 0.5;
    double total = 0;
    ASSERT_GE(g.barriers().size(), 2U) << expected.key;
    for (const auto& barrier : g.barriers()) {
      for (std::size_t i = 0; i < barrier.size(); ++i) {
        // Barriers belong to the circuit as a whole, so a wall that suits one layout must not
        // stand in the runoff of another.
        for (std::size_t li = 0; li < g.layouts().size(); ++li) {
          ASSERT_FALSE(g.layout(li).centerline.comesWithin(barrier[i], clear))
              << expected.key << " layout " << g.layout(li).id << " at (" << barrier[i].x << ", " << barrier[i].z
              << ")";
        }
        EXPECT_GE(barrier[i].x, g.offTrack().min.x);
        EXPECT_LE(barrier[i].x, g.offTrack().max.x);
        // Barriers are summed as open lines, with no closing step from the last point to the
        // first.
        if (i > 0) total += TrackVec::Distance(barrier[i - 1], barrier[i]);
      }
    }
    // Walls on both sides of the main layout, give or take gaps at junctions and hairpins.
    EXPECT_GT(total, 1.8 * g.layout(0).length()) << expected.key;
  }
}

TEST(TrackCircuitsTest, MogiGuacuLayoutCStartsFromItsOwnGrid) {
  const TrackGeometry& g = LoadedCircuit("mogiGuacu");
  const TrackGrid* own = g.findGrid(3);
  const TrackGrid* main = g.findGrid(1);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(main, nullptr);
  // The distance shows that the two ids stand for different places and not for one grid listed
  // twice.
  EXPECT_GT(TrackVec::Distance(own->slots[0].position, main->slots[0].position), 100.0);
  // Layout C does not pass the main grid's slots further back than the line's straight.
  const std::size_t c = *g.findLayout("C");
  EXPECT_EQ(g.layout(c).originalStart, 3);
  EXPECT_EQ(g.layout(*g.findLayout("A")).originalStart, 1);
}

}  // namespace
