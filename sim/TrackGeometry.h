#pragma once
// A circuit turned into geometry, with no engine objects: per layout the
// sampled centerline (arc length 0 at the start/finish line, original
// direction), the asphalt edges, the asphalt and curb pieces as convex
// polygons for ground colliders, the mid-lap checkpoint; shared by all
// layouts the start/finish line, the start grids, the grass that surrounds
// everything and the barriers beyond the run-off. Answers where a point is
// (asphalt, curb, off the track) and how far along a layout it lies, and
// builds racing lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataResult.h"
#include "sim/CircuitData.h"
#include "sim/TrackFilletPath.h"
#include "sim/TrackPath.h"
#include "sim/TrackPolygonIndex.h"
#include "sim/TrackRacingLine.h"
#include "sim/TrackVec.h"

enum class TrackSurface { Asphalt, Curb, OffTrack };

// A rectangle lying across the road: the start/finish line and the checkpoints.
struct TrackBox {
  TrackVec center;
  double heading = 0;    // the original driving direction through the box
  double halfWidth = 0;  // across the road, from the middle to either end
  double halfDepth = 0;  // along the road
  [[nodiscard]] TrackPolygon polygon() const;
  // The ends of the box's middle line across the road: left, then right of the original direction.
  [[nodiscard]] TrackVec leftEnd() const;
  [[nodiscard]] TrackVec rightEnd() const;
};

struct TrackCurb {
  TrackPolygon polygon;
  bool red = true;  // curbs alternate red and white stripes
};

struct TrackGridSlot {
  TrackVec position;
  double heading = 0;
};

struct TrackGrid {
  int id = 0;
  std::size_t layout = 0;            // the layout whose centerline places the slots
  int direction = 1;                 // 1 original, 2 inverted
  std::vector<TrackGridSlot> slots;  // the first is pole
};

struct TrackLayout {
  std::string id;
  TrackFilletPath chain;
  TrackPath centerline;  // s = 0 at the line, original direction
  std::vector<TrackVec> leftEdge;
  std::vector<TrackVec> rightEdge;
  TrackPolygonIndex asphalt;
  TrackPolygonIndex curbPolygons;
  std::vector<bool> curbRed;  // colour of each curb polygon
  TrackBox checkpoint;
  double checkpointS = 0;  // arc length of the checkpoint from the line, original direction
  int originalStart = 1;
  int invertedStart = 2;

  [[nodiscard]] double length() const { return centerline.length(); }
  [[nodiscard]] std::vector<TrackCurb> curbs() const;
};

struct TrackBounds {
  TrackVec min;
  TrackVec max;
  [[nodiscard]] TrackPolygon polygon() const;
};

class TrackGeometry {
 public:
  // Samples of the centerline are about this far apart.
  static constexpr double kSpacing = 1.5;

  // Builds the geometry; refuses layouts that do not close into a drivable
  // chain, miss the start/finish line, overlap themselves, or grids that do
  // not stand on the asphalt of the layouts they start. A refusal's fault
  // names the circuit by its key.
  [[nodiscard]] static engine::DataResult<TrackGeometry> Build(const CircuitData& circuit);

  [[nodiscard]] const std::string& key() const { return key_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] double trackWidth() const { return trackWidth_; }
  [[nodiscard]] double halfWidth() const { return trackWidth_ / 2; }
  [[nodiscard]] double curbWidth() const { return curbWidth_; }
  [[nodiscard]] double runoff() const { return runoff_; }

  [[nodiscard]] const std::vector<TrackLayout>& layouts() const { return layouts_; }
  [[nodiscard]] const TrackLayout& layout(std::size_t index) const { return layouts_.at(index); }
  [[nodiscard]] std::optional<std::size_t> findLayout(std::string_view id) const;

  [[nodiscard]] const TrackBox& line() const { return line_; }
  [[nodiscard]] const std::vector<TrackGrid>& grids() const { return grids_; }
  [[nodiscard]] const TrackGrid* findGrid(int id) const;
  // The grid that starts a layout in a direction (1 original, 2 inverted).
  [[nodiscard]] const TrackGrid* startGrid(std::size_t layout, int direction) const;
  // The grass under and around everything: the off-track ground.
  [[nodiscard]] const TrackBounds& offTrack() const { return offTrack_; }
  // Barrier lines (open polylines; a closed one repeats its first point at the end).
  [[nodiscard]] const std::vector<std::vector<TrackVec>>& barriers() const { return barriers_; }

  // What lies under p when only `layout` is laid: its asphalt, its curbs or grass.
  [[nodiscard]] TrackSurface surfaceAt(std::size_t layout, TrackVec p) const;
  // Nearest point of a layout's centerline (original direction).
  [[nodiscard]] TrackProjection project(std::size_t layout, TrackVec p) const;
  // Distance from the line to a centerline arc length, in a driving direction.
  [[nodiscard]] double progress(std::size_t layout, int direction, double s) const;
  // A layout's centerline in a driving direction, s = 0 at the line.
  [[nodiscard]] TrackPath directedCenterline(std::size_t layout, int direction) const;
  // The racing line of a layout in a direction, keeping `edgeMargin` metres
  // inside the asphalt edges.
  [[nodiscard]] TrackRacingLine racingLine(std::size_t layout, int direction, double edgeMargin = 2.0) const;

 private:
  std::string key_;
  std::string name_;
  double trackWidth_ = 12;
  double curbWidth_ = 1.5;
  double runoff_ = 20;
  std::vector<TrackLayout> layouts_;
  TrackBox line_;
  std::vector<TrackGrid> grids_;
  TrackBounds offTrack_;
  std::vector<std::vector<TrackVec>> barriers_;
};
