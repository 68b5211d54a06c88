/*
 * Builds the complete geometry of a circuit from its data and answers position queries on it.
 * Build runs in a fixed order: fillet chains, the start/finish line on the first chain, each
 * layout sampled from that line, then grids, barriers, bounds and the outer fence. Later steps
 * read earlier ones, for instance the grid check calls surfaceAt on finished asphalt, and the
 * barriers need every centerline. The first failed check returns a refusal instead of a geometry.
 * Queries by layout index go through at(), which throws for an index out of range.
 */
#include "sim/TrackGeometry.h"

// [SECTION] small shapes  [SECTION] layout pieces  [SECTION] grids
// [SECTION] barriers  [SECTION] building  [SECTION] queries

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <unordered_map>

namespace {

// How far past the asphalt the line and the checkpoints reach by default, so
// a car running wide over the curbs still crosses them.
constexpr double kTriggerMargin = 4.0;
// Half depths are measured along the road, so the line's box is 4 m deep and a checkpoint's 6 m.
constexpr double kLineHalfDepth = 2.0;
constexpr double kCheckpointHalfDepth = 3.0;
// An asphalt polygon may cover at most this many samples (a long straight
// still gets several pieces), and its sides may stray this far from the
// sampled edges it replaces.
constexpr std::size_t kMaxSamplesPerPiece = 40;
constexpr double kPieceTolerance = 0.01;
// Barrier candidates are taken every few samples; a candidate nearer than
// this to a barrier already laid is the same wall seen from another layout.
constexpr std::size_t kBarrierStride = 2;
constexpr double kBarrierMerge = 2.0;
// Slack for the clearance test in layBarriers. A candidate stands at the full distance from its
// own centerline, so without slack rounding and the sampled curve could make a layout reject its
// own wall.
constexpr double kBarrierTolerance = 0.3;
constexpr double kGrassMargin = 10.0;
// A grid slot's heading may differ this much from the road it stands on.
constexpr double kGridHeadingTolerance = 10.0;

std::string describe(TrackVec p) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << "(" << p.x << ", " << p.z << ")";
  return s.str();
}

TrackPolygon counterClockwise(TrackPolygon polygon) {
  // Callers list corners in ring order but not in a fixed sense, since left and right curbs mirror
  // each other; the sign of the area settles it.
  if (TrackPolygonIndex::SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

double distanceToLine(TrackVec p, TrackVec a, TrackVec b) {
  const TrackVec ab = b - a;
  const double l = ab.length();
  if (l < 1e-12) return TrackVec::Distance(p, a);
  // The cross product is the area of the parallelogram on ab, so dividing by its base gives the
  // height. This measures to the endless line through a and b, not to the segment.
  return std::abs(TrackVec::Cross(ab, p - a)) / l;
}

// Points bucketed on a grid, for "is there one near here".
class PointBuckets {
 public:
  explicit PointBuckets(double cell) : cell_(cell) {}
  void add(TrackVec p) { cells_[key(cellOf(p.x), cellOf(p.z))].push_back(p); }
  [[nodiscard]] bool anyWithin(TrackVec p, double radius) const {
    // Enough neighbouring cells to cover the radius on every side: radius 2 with cells of 8 gives
    // a reach of 1, so 3 by 3 cells are searched. The exact distance test then decides, and a
    // point at exactly the radius does not count.
    const auto reach = static_cast<std::int64_t>(std::ceil(radius / cell_));
    for (std::int64_t cx = cellOf(p.x) - reach; cx <= cellOf(p.x) + reach; ++cx) {
      for (std::int64_t cz = cellOf(p.z) - reach; cz <= cellOf(p.z) + reach; ++cz) {
        const auto it = cells_.find(key(cx, cz));
        if (it == cells_.end()) continue;
        for (const TrackVec q : it->second) {
          if (TrackVec::Distance(p, q) < radius) return true;
        }
      }
    }
    return false;
  }

 private:
  // floor rather than a plain cast keeps cells equally wide across zero: with cells of 8, -0.5
  // belongs to cell -1, not to cell 0.
  [[nodiscard]] std::int64_t cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  // Packs cx into the upper 32 bits and cz into the lower. The mask stops the sign bits of a
  // negative cz from spilling into cx.
  [[nodiscard]] static std::int64_t key(std::int64_t cx, std::int64_t cz) { return (cx << 32) ^ (cz & 0xffffffffLL); }
  double cell_;
  std::unordered_map<std::int64_t, std::vector<TrackVec>> cells_;
};

// [SECTION] layout pieces ------------------------------------------------------

// Asphalt as few convex quadrilaterals as the shape allows: consecutive
// sample strips merge while both edges stay straight, so a straight is a few
// long pieces and a corner one piece per sample.
std::vector<TrackPolygon> asphaltPieces(const std::vector<TrackVec>& left, const std::vector<TrackVec>& right) {
  const std::size_t n = left.size();
  std::vector<TrackPolygon> pieces;
  std::size_t i = 0;
  while (i < n) {
    // A piece runs from sample i to sample j and starts as a single strip, which is accepted
    // untested, so the outer loop moves on even in the tightest corner. At 40 strips of about 1.5
    // m a piece ends after roughly 60 m.
    std::size_t j = i + 1;
    while (j < n && j + 1 - i <= kMaxSamplesPerPiece) {
      const std::size_t candidate = j + 1;
      bool straight = true;
      // Every sample in between is tested again for each candidate, because the chord from i to
      // the candidate shifts as the candidate advances.
      for (std::size_t k = i + 1; k < candidate && straight; ++k) {
        straight = distanceToLine(left[k], left[i], left[candidate % n]) < kPieceTolerance &&
                   distanceToLine(right[k], right[i], right[candidate % n]) < kPieceTolerance;
      }
      if (!straight) break;
      j = candidate;
    }
    // j may equal n, and the modulo then joins the last strip to sample 0, closing the road at the
    // line.
    pieces.push_back(counterClockwise({left[i], left[j % n], right[j % n], right[i]}));
    i = j;
  }
  return pieces;
}

struct CurbRun {
  double from = 0;  // centerline arc length, may run below 0 or past the lap
  double to = 0;
};

// Curb strips along the corners that ask for them, on each side of the road,
// with overlapping runs of neighbouring corners merged into one.
void layCurbs(const TrackFilletPath& chain, double lineS, const TrackPath& centerline, double halfWidth,
              double curbWidth, double overrun, std::vector<TrackPolygon>& polygons, std::vector<bool>& red) {
  if (curbWidth <= 0) return;
  std::vector<CurbRun> runs[2];  // [0] left, [1] right
  for (const auto& corner : chain.corners()) {
    const bool wantInside = corner.curbs == CurbSides::Both || corner.curbs == CurbSides::Inside;
    const bool wantOutside = corner.curbs == CurbSides::Both || corner.curbs == CurbSides::Outside;
    const bool insideIsRight = corner.turn > 0;
    // Corners count s from the chain's start, curbs from the line. On a lap of 1000 with the line
    // at 900 and an overrun of 5, a corner at 950 to 980 becomes 45 to 85.
    const double from = chain.wrap(corner.sStart - lineS) - overrun;
    // Built from the corner's length rather than by wrapping sEnd, so a corner across the line
    // keeps from below to: with the same numbers, 890 to 910 becomes 985 to 1015.
    const double to = from + (corner.sEnd - corner.sStart) + 2 * overrun;
    if (wantInside) runs[insideIsRight ? 1 : 0].push_back({from, to});
    if (wantOutside) runs[insideIsRight ? 0 : 1].push_back({from, to});
  }
  const auto n = static_cast<std::int64_t>(centerline.size());
  const double step = centerline.length() / static_cast<double>(n);
  for (int side = 0; side < 2; ++side) {
    auto& list = runs[side];
    // Sorting by start lets one pass merge the runs, since each needs comparing only with the last
    // merged one: 45 to 85 and 80 to 120 become 45 to 120.
    std::sort(list.begin(), list.end(), [](const CurbRun& a, const CurbRun& b) { return a.from < b.from; });
    std::vector<CurbRun> merged;
    for (const CurbRun& run : list) {
      if (!merged.empty() && run.from <= merged.back().to) {
        merged.back().to = std::max(merged.back().to, run.to);
      } else {
        merged.push_back(run);
      }
    }
    const double sign = side == 1 ? 1.0 : -1.0;
    for (const CurbRun& run : merged) {
      // Rounds outwards to whole samples so the strip covers the entire run: 45 to 85 at a step of
      // 1.5 gives samples 30 to 57, which is 27 stripes.
      const auto first = static_cast<std::int64_t>(std::floor(run.from / step));
      const auto last = static_cast<std::int64_t>(std::ceil(run.to / step));
      bool stripeRed = true;
      for (std::int64_t k = first; k < last; ++k) {
        // k can be negative or exceed the lap, and % keeps the sign of k, so n is added before the
        // second modulo: with n = 600, k = -3 becomes 597.
        const auto a = static_cast<std::size_t>(((k % n) + n) % n);
        const auto b = static_cast<std::size_t>((((k + 1) % n) + n) % n);
        const TrackVec na = centerline.right(a) * sign;
        const TrackVec nb = centerline.right(b) * sign;
        const TrackVec ca = centerline.point(a);
        const TrackVec cb = centerline.point(b);
        polygons.push_back(counterClockwise({ca + na * halfWidth, cb + nb * halfWidth,
                                             cb + nb * (halfWidth + curbWidth), ca + na * (halfWidth + curbWidth)}));
        // Pushed in step with the polygon above, because TrackLayout::curbs() pairs the two lists
        // by index. Each merged run starts with red.
        red.push_back(stripeRed);
        stripeRed = !stripeRed;
      }
    }
  }
}

// [SECTION] barriers -----------------------------------------------------------

// Barriers follow every layout's edges at the run-off distance, wherever that
// line is at least as far from every layout's road: walls never stand on any
// layout's run-off, and where layouts share road they share one wall.
std::vector<std::vector<TrackVec>> layBarriers(const std::vector<TrackLayout>& layouts, double distance) {
  std::vector<std::vector<TrackVec>> barriers;
  PointBuckets laid(8.0);
  for (const TrackLayout& layout : layouts) {
    const TrackPath& c = layout.centerline;
    for (const double sign : {-1.0, 1.0}) {
      std::vector<TrackVec> candidates;
      std::vector<bool> keep;
      for (std::size_t i = 0; i < c.size(); i += kBarrierStride) {
        const TrackVec p = c.point(i) + c.right(i) * (sign * distance);
        // Walls already laid come from earlier layouts and from the other side of this one, so
        // where two would coincide the first one laid stays.
        bool clear = !laid.anyWithin(p, kBarrierMerge);
        for (std::size_t m = 0; m < layouts.size() && clear; ++m) {
          clear = !layouts[m].centerline.comesWithin(p, distance - kBarrierTolerance);
        }
        candidates.push_back(p);
        keep.push_back(clear);
      }
      // Runs of kept candidates become polylines; a run that goes all round closes.
      const std::size_t n = candidates.size();
      const auto firstGap = std::find(keep.begin(), keep.end(), false);
      if (firstGap == keep.end()) {
        // With no gap there is no natural end, so the first point is repeated to close the loop.
        std::vector<TrackVec> loop = candidates;
        loop.push_back(candidates.front());
        barriers.push_back(std::move(loop));
      } else {
        // Starting just after a gap keeps a run that passes index 0 in one piece. With five
        // candidates and only index 1 dropped, the visit order is 2, 3, 4, 0, 1, which gives the
        // single run 2, 3, 4, 0.
        const auto start = static_cast<std::size_t>(std::distance(keep.begin(), firstGap));
        std::vector<TrackVec> run;
        for (std::size_t k = 1; k <= n; ++k) {
          const std::size_t i = (start + k) % n;
          if (keep[i]) {
            run.push_back(candidates[i]);
          } else {
            // A single point makes no line, so such a run is dropped.
            if (run.size() >= 2) barriers.push_back(run);
            run.clear();
          }
        }
        if (run.size() >= 2) barriers.push_back(run);
      }
      // Added only after the whole side is tested. On the inside of a bend neighbouring candidates
      // can be closer than kBarrierMerge and would otherwise knock each other out.
      for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) laid.add(candidates[i]);
      }
    }
  }
  return barriers;
}

// [SECTION] grids --------------------------------------------------------------

TrackGrid layGrid(const CircuitGridData& data, std::size_t layoutIndex, const TrackLayout& layout, double trackWidth) {
  TrackGrid grid{.id = data.id, .layout = layoutIndex, .direction = data.direction};
  const TrackPath& c = layout.centerline;
  const double along = data.direction == 1 ? -1.0 : 1.0;  // "before the line" in the grid's direction
  for (int k = 0; k < data.slots; ++k) {
    // Cars in the original direction wait at negative s, inverted ones at positive s, which is
    // behind the line as they see it. With behindLine 10 and spacing 8, the slots lie at -10, -18,
    // -26 or at 10, 18, 26.
    const double s = along * (data.behindLine + data.spacing * k);
    const TrackVec forward = data.direction == 1 ? c.tangentAt(s) : -c.tangentAt(s);
    // A quarter of the width puts a slot in the middle of its half of the road, 3 m off center on
    // a 12 m track. The offset is applied to the right of the driving direction, so pole is on the
    // driver's left on inverted grids too.
    const double side = (k % 2 == 0 ? -1.0 : 1.0) * trackWidth / 4;  // pole on the left, then alternating
    grid.slots.push_back({.position = c.pointAt(s) + forward.right() * side, .heading = forward.heading()});
  }
  return grid;
}

}  // namespace

// [SECTION] small shapes ---------------------------------------------------------

TrackPolygon TrackBox::polygon() const {
  const TrackVec along = TrackVec::FromHeading(heading);
  const TrackVec across = along.right();
  return counterClockwise(
      {center - along * halfDepth - across * halfWidth, center - along * halfDepth + across * halfWidth,
       center + along * halfDepth + across * halfWidth, center + along * halfDepth - across * halfWidth});
}

TrackVec TrackBox::leftEnd() const { return center - TrackVec::FromHeading(heading).right() * halfWidth; }
TrackVec TrackBox::rightEnd() const { return center + TrackVec::FromHeading(heading).right() * halfWidth; }

// The four corners in ring order without repeating the first; Build appends it when it turns this
// ring into the fence.
TrackPolygon TrackBounds::polygon() const { return {min, {max.x, min.z}, max, {min.x, max.z}}; }

std::vector<TrackCurb> TrackLayout::curbs() const {
  std::vector<TrackCurb> result;
  result.reserve(curbPolygons.size());
  for (std::size_t i = 0; i < curbPolygons.size(); ++i) result.push_back({curbPolygons.polygons()[i], curbRed[i]});
  return result;
}

// [SECTION] building -------------------------------------------------------------

engine::DataResult<TrackGeometry> TrackGeometry::Build(const CircuitData& circuit) {
  using Result = engine::DataResult<TrackGeometry>;
  const auto refuse = [&circuit](std::string why) {
    return Result::Fail({.file = circuit.key, .message = std::move(why)});
  };
  TrackGeometry g;
  g.key_ = circuit.key;
  g.name_ = circuit.name;
  g.trackWidth_ = circuit.trackWidth;
  g.curbWidth_ = circuit.curbWidth;
  g.runoff_ = circuit.runoff;
  const double hw = circuit.trackWidth / 2;
  // With a 12 m track and 1.5 m curbs this is 7.5 m; the line's width, the overlap check and the
  // barrier distance all build on it.
  const double roadReach = hw + circuit.curbWidth;  // half the road with its curbs

  std::vector<TrackFilletPath> chains;
  for (const auto& data : circuit.layouts) {
    auto chain = TrackFilletPath::Build(data.path);
    if (!chain.ok()) return refuse("layout " + data.id + ": " + chain.error());
    chains.push_back(std::move(*chain.value));
  }

  // The line lies on the first layout; every other layout must run through
  // it the same way, or one lap timer could not serve them all.
  const TrackFilletPath& first = chains.front();
  const double firstS = first.nearestS(circuit.lineAt);
  // The given point may be up to 1 m off; from here on the point snapped to the chain is used, and
  // the other layouts are measured against that. Both it and the direction are copied out before
  // the loop below moves the chains away.
  const TrackVec lineCenter = first.pointAt(firstS);
  if (TrackVec::Distance(lineCenter, circuit.lineAt) > 1.0) {
    return refuse("the start/finish line " + describe(circuit.lineAt) + " is not on layout " +
                  circuit.layouts.front().id);
  }
  const TrackVec lineDirection = first.tangentAt(firstS);
  g.line_ = {.center = lineCenter,
             .heading = lineDirection.heading(),
             .halfWidth = circuit.lineHalfLength > 0 ? circuit.lineHalfLength : roadReach + kTriggerMargin,
             .halfDepth = kLineHalfDepth};

  for (std::size_t li = 0; li < chains.size(); ++li) {
    const CircuitLayoutData& data = circuit.layouts[li];
    const std::string layoutWhere = "layout " + data.id + ": ";
    TrackFilletPath& chain = chains[li];
    const double lineS = chain.nearestS(lineCenter);
    // A dot product of 0.999 allows about 2.6 degrees between the directions, and a layout
    // crossing the line the opposite way gives a negative value and is refused. Position may
    // differ by 5 cm.
    if (TrackVec::Distance(chain.pointAt(lineS), lineCenter) > 0.05 ||
        TrackVec::Dot(chain.tangentAt(lineS), lineDirection) < 0.999) {
      return refuse(layoutWhere + "does not run along the start/finish line in the original direction");
    }
    TrackLayout layout;
    layout.id = data.id;
    // Sampling from lineS puts s = 0 at the line, the origin that the curbs, checkpoint, grids and
    // progress() all count from.
    layout.centerline = TrackPath::Sample(chain, kSpacing, lineS);
    TrackVec overlap;
    // Two stretches side by side, each with its curbs, need their centers this far apart: 15 m
    // when roadReach is 7.5.
    const double clearance = 2 * roadReach;
    if (layout.centerline.minSeparation(3 * clearance, clearance, &overlap) < clearance) {
      return refuse(layoutWhere + "the road runs into itself near " + describe(overlap));
    }
    const TrackPath& c = layout.centerline;
    for (std::size_t i = 0; i < c.size(); ++i) {
      layout.leftEdge.push_back(c.point(i) - c.right(i) * hw);
      layout.rightEdge.push_back(c.point(i) + c.right(i) * hw);
    }
    layout.asphalt = TrackPolygonIndex(asphaltPieces(layout.leftEdge, layout.rightEdge));
    std::vector<TrackPolygon> curbs;
    layCurbs(chain, lineS, c, hw, circuit.curbWidth, circuit.curbOverrun, curbs, layout.curbRed);
    layout.curbPolygons = TrackPolygonIndex(std::move(curbs));
    // The checkpoint is given as a fraction of the lap: 0.5 on a lap of 1000 stands at 500.
    layout.checkpointS = data.checkpoint * c.length();
    layout.checkpoint = {.center = c.pointAt(layout.checkpointS),
                         .heading = c.tangentAt(layout.checkpointS).heading(),
                         .halfWidth = g.line_.halfWidth,
                         .halfDepth = kCheckpointHalfDepth};
    layout.originalStart = data.originalStart;
    layout.invertedStart = data.invertedStart;
    // Moved last, since layCurbs above still reads the chain's corners.
    layout.chain = std::move(chain);
    g.layouts_.push_back(std::move(layout));
  }

  for (const auto& data : circuit.grids) {
    const std::size_t li = *g.findLayout(data.layout);
    g.grids_.push_back(layGrid(data, li, g.layouts_[li], circuit.trackWidth));
  }
  // Each layout's starts must face its directions and stand on its asphalt.
  for (std::size_t li = 0; li < g.layouts_.size(); ++li) {
    // A grid may have been laid along another layout's centerline than the one it starts, so its
    // slots are tested here against the road of the starting layout.
    const TrackLayout& layout = g.layouts_[li];
    for (const int direction : {1, 2}) {
      const int id = direction == 1 ? layout.originalStart : layout.invertedStart;
      const TrackGrid* grid = g.findGrid(id);
      const std::string gridWhere = "grid " + std::to_string(id) + " of layout " + layout.id + ": ";
      if (grid->direction != direction) return refuse(gridWhere + "faces the wrong way for this start");
      for (std::size_t k = 0; k < grid->slots.size(); ++k) {
        const TrackGridSlot& slot = grid->slots[k];
        const TrackProjection on = layout.centerline.project(slot.position);
        // Inverted cars face against the centerline, so the road's heading is turned by 180 before
        // comparing. The difference is wrapped because headings such as 359 and 2 are only 3
        // degrees apart.
        const double roadHeading = layout.centerline.tangentAt(on.s).heading() + (direction == 1 ? 0.0 : 180.0);
        // Only asphalt will do: a slot whose position falls on a curb is refused as well.
        if (g.surfaceAt(li, slot.position) != TrackSurface::Asphalt ||
            std::abs(WrapDegrees(slot.heading - roadHeading)) > kGridHeadingTolerance) {
          return refuse(gridWhere + "slot " + std::to_string(k + 1) + " is not on the road");
        }
      }
    }
  }

  g.barriers_ = layBarriers(g.layouts_, roadReach + circuit.runoff);
  // Starts inside out, so the first included point sets both corners.
  TrackBounds bounds{.min = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
                     .max = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}};
  auto include = [&bounds](TrackVec p) {
    bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.z, p.z)};
    bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.z, p.z)};
  };
  for (const auto& barrier : g.barriers_) std::for_each(barrier.begin(), barrier.end(), include);
  // The road edges count too, because walls have gaps where candidates were dropped and might not
  // enclose every stretch of road.
  for (const auto& layout : g.layouts_) {
    std::for_each(layout.leftEdge.begin(), layout.leftEdge.end(), include);
    std::for_each(layout.rightEdge.begin(), layout.rightEdge.end(), include);
  }
  bounds.min = bounds.min - TrackVec{kGrassMargin, kGrassMargin};
  bounds.max = bounds.max + TrackVec{kGrassMargin, kGrassMargin};
  g.offTrack_ = bounds;
  // The outer fence closes the whole ground.
  TrackPolygon fence = bounds.polygon();
  fence.push_back(fence.front());
  // Appended after the bounds are taken, so the fence does not widen the ground it encloses; it is
  // the last entry of barriers_.
  g.barriers_.push_back(std::move(fence));
  return {std::move(g), {}};
}

// [SECTION] queries --------------------------------------------------------------

std::optional<std::size_t> TrackGeometry::findLayout(std::string_view id) const {
  for (std::size_t i = 0; i < layouts_.size(); ++i) {
    if (layouts_[i].id == id) return i;
  }
  return std::nullopt;
}

const TrackGrid* TrackGeometry::findGrid(int id) const {
  for (const auto& grid : grids_) {
    // The first grid with the id wins, and the pointer refers into grids_, so it must not outlive
    // this geometry.
    if (grid.id == id) return &grid;
  }
  return nullptr;
}

const TrackGrid* TrackGeometry::startGrid(std::size_t layout, int direction) const {
  const TrackLayout& l = layouts_.at(layout);
  // Anything other than 2 counts as the original direction, as in progress() and
  // directedCenterline().
  return findGrid(direction == 2 ? l.invertedStart : l.originalStart);
}

TrackSurface TrackGeometry::surfaceAt(std::size_t layout, TrackVec p) const {
  const TrackLayout& l = layouts_.at(layout);
  // Asphalt is asked first, so a point on the edge shared with a curb counts as asphalt if both
  // would claim it.
  if (l.asphalt.find(p)) return TrackSurface::Asphalt;
  if (l.curbPolygons.find(p)) return TrackSurface::Curb;
  return TrackSurface::OffTrack;
}

TrackProjection TrackGeometry::project(std::size_t layout, TrackVec p) const {
  return layouts_.at(layout).centerline.project(p);
}

double TrackGeometry::progress(std::size_t layout, int direction, double s) const {
  const TrackPath& c = layouts_.at(layout).centerline;
  // Driven the other way, the distance is what remains of the lap: s = 300 of 1000 gives 700. At s
  // = 0 the difference is the full lap, which wraps to 0.
  return direction == 2 ? c.wrap(c.length() - s) : c.wrap(s);
}

TrackPath TrackGeometry::directedCenterline(std::size_t layout, int direction) const {
  const TrackPath& c = layouts_.at(layout).centerline;
  return direction == 2 ? c.reversed() : c;
}

TrackRacingLine TrackGeometry::racingLine(std::size_t layout, int direction, double edgeMargin) const {
  // The line may stray this far to either side of the centerline: a 12 m track with a margin of 2
  // leaves 4 m.
  return TrackRacingLine::Compute(directedCenterline(layout, direction), halfWidth() - edgeMargin);
}
