#pragma once
// The contents of one circuit file (data/circuits/<key>.json), checked and
// typed but not yet turned into geometry; TrackGeometry does that. The file
// format is described in data/circuits/README.md.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/CircuitResult.h"
#include "kit/TrackVec.h"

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

  // Reads a circuit from JSON text. `source` names it in error messages.
  [[nodiscard]] static CircuitResult<CircuitData> Parse(std::string_view json, std::string_view source);
  // Reads a circuit file; a missing or damaged file gives an error, logged.
  [[nodiscard]] static CircuitResult<CircuitData> Load(const std::filesystem::path& file);
  // Reads the circuit of a track key from the data directory. Keys are plain
  // identifiers: anything else is refused rather than turned into a path.
  [[nodiscard]] static CircuitResult<CircuitData> LoadTrack(std::string_view trackKey);

  [[nodiscard]] const CircuitLayoutData* findLayout(std::string_view id) const;
  [[nodiscard]] const CircuitGridData* findGrid(int id) const;
};
