#pragma once
// The exact shape of one layout: a closed chain of straights and arcs made
// from the layout's corner nodes. The road runs straight from node to node
// and every node is rounded by an arc of its radius, tangent to both
// straights. Arc length s runs from the start of the first node's arc, in the
// original driving direction.

#include <string>
#include <vector>

#include "engine/DataResult.h"
#include "sim/CircuitData.h"
#include "sim/TrackVec.h"

class TrackFilletPath {
 public:
  struct Corner {
    std::string node;
    double sStart = 0;  // where the arc begins
    double sEnd = 0;    // where it ends; every arc lies inside [0, length())
    double turn = 0;    // signed turn in radians, positive turning right
    double radius = 0;
    TrackVec center;
    CurbSides curbs = CurbSides::Both;
  };

  // Refuses chains whose arcs do not fit between their nodes, that repeat a
  // node in place, or that turn back on themselves at a node.
  [[nodiscard]] static engine::DataResult<TrackFilletPath> Build(const std::vector<CircuitNode>& nodes);

  [[nodiscard]] double length() const { return length_; }
  [[nodiscard]] TrackVec pointAt(double s) const;
  [[nodiscard]] TrackVec tangentAt(double s) const;
  // Signed curvature (1/m, positive turning right).
  [[nodiscard]] double curvatureAt(double s) const;
  // Arc length of the point of the chain nearest to p.
  [[nodiscard]] double nearestS(TrackVec p) const;
  [[nodiscard]] const std::vector<Corner>& corners() const { return corners_; }
  [[nodiscard]] double wrap(double s) const;

 private:
  struct Piece {
    double s0 = 0;
    double length = 0;
    TrackVec start;
    TrackVec direction;  // at the start
    double turn = 0;     // 0 for a straight
    TrackVec center;     // arcs only
  };
  [[nodiscard]] const Piece& pieceAt(double& s) const;

  std::vector<Piece> pieces_;
  std::vector<Corner> corners_;
  double length_ = 0;
};
