#pragma once
// A circuit as its designer describes it: named corner points rounded by
// arcs, the layouts that run through them, the start grids. Checked and typed
// but not yet turned into geometry; TrackGeometry does that. The circuit
// catalogue (content/CircuitCatalogue) reads it from data/circuits/<key>.json,
// whose format data/circuits/README.md describes.

#include <string>
#include <string_view>
#include <vector>

#include "sim/TrackVec.h"

// Which sides of a corner get curbs. Inside is the side the road turns towards.
enum class CurbSides { None, Inside, Outside, Both };

struct CircuitNode {
  std::string name;
  TrackVec at;
  double radius = 0;  // the arc that rounds the corner at this node
  CurbSides curbs = CurbSides::Both;
};

struct CircuitLayoutData {
  std::string id;                 // "A", "B", "C"
  std::vector<CircuitNode> path;  // in the original driving direction, closing back to the first
  double checkpoint = 0.5;        // mid-lap checkpoint, fraction of the lap from the line
  int originalStart = 1;          // grid that starts this layout in its original direction
  int invertedStart = 2;          // grid that starts it in the inverted direction
};

struct CircuitGridData {
  int id = 1;
  std::string layout;      // id of the layout whose centerline places the slots
  int direction = 1;       // 1 original, 2 inverted
  double behindLine = 12;  // distance of the pole slot before the line, in its direction
  int slots = 6;
  double spacing = 8;
};

struct CircuitData {
  std::string key;
  std::string name;
  double trackWidth = 12;
  double curbWidth = 1.5;
  double curbOverrun = 6;
  double runoff = 20;
  TrackVec lineAt;
  double lineHalfLength = 0;  // 0: half the track width plus the curbs and 4 m
  std::vector<CircuitLayoutData> layouts;
  std::vector<CircuitGridData> grids;

  [[nodiscard]] const CircuitLayoutData* findLayout(std::string_view id) const;
  [[nodiscard]] const CircuitGridData* findGrid(int id) const;
};
