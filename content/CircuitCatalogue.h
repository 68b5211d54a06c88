#pragma once
// The circuits of the tracks, one file each: data/circuits/<key>.json, in the
// format data/circuits/README.md describes. Reading gives the circuit as its
// designer wrote it (CircuitData); LoadGeometry also builds it into the
// geometry the race scene lays and the autopilot drives.
//
// Parse and Load only report their faults in the result; LoadTrack and
// LoadGeometry, which give the game its circuits, log them as errors too.

#include <filesystem>
#include <string_view>

#include "engine/DataResult.h"
#include "sim/CircuitData.h"
#include "sim/TrackGeometry.h"

class CircuitCatalogue {
 public:
  // `source` names the text in faults.
  [[nodiscard]] static engine::DataResult<CircuitData> Parse(std::string_view json, std::string_view source);
  [[nodiscard]] static engine::DataResult<CircuitData> Load(const std::filesystem::path& file);
  // The circuit of a track key from the data directory. Keys are plain
  // identifiers: anything else is refused rather than turned into a path.
  [[nodiscard]] static engine::DataResult<CircuitData> LoadTrack(std::string_view trackKey);
  // LoadTrack, then TrackGeometry::Build.
  [[nodiscard]] static engine::DataResult<TrackGeometry> LoadGeometry(std::string_view trackKey);
};
