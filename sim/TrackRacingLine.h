#pragma once
// The line a quick driver takes round a layout in one direction: the
// smoothest curve that stays within the usable width of the road, found by
// minimising the bends (second differences) of the line, so corners are
// taken wide-tight-wide and straights stay straight.

#include <vector>

#include "sim/TrackPath.h"

class TrackRacingLine {
 public:
  TrackRacingLine() = default;
  // `centerline` runs in the driving direction; the line keeps within
  // `halfWidth` of it on either side.
  [[nodiscard]] static TrackRacingLine Compute(const TrackPath& centerline, double halfWidth);

  [[nodiscard]] const TrackPath& path() const { return path_; }
  // Offset of line point i from centerline point i, positive to the right of travel.
  [[nodiscard]] double offset(std::size_t i) const { return offset_[i % offset_.size()]; }

 private:
  TrackPath path_;
  std::vector<double> offset_;
};
