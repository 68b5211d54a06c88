/*
 * Turns a circuit's JSON into CircuitData and, on request, into track geometry. The reader
 * functions each take one part of the document and check its shape and ranges; readCircuit joins
 * them, taking nodes before layouts and layouts before grids, because each step looks up names the
 * previous one collected. Parse and Load hand readCircuit to the shared data-file helpers, which
 * give back a value or faults. LoadTrack puts a key check and a file-name check around Load, and
 * LoadGeometry builds on LoadTrack.
 */
#include "content/CircuitCatalogue.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using engine::DataFault;
using engine::DataReader;
using engine::DataResult;

// A coordinate far enough out to hold any real circuit, small enough that
// nothing downstream loses precision.
constexpr double kMaxCoordinate = 1.0e5;

// Accepts 1 to 64 ASCII letters, digits and underscores. Dots and slashes are refused, so a key
// such as "../x" never reaches the path LoadTrack puts together from it.
bool isPlainIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The arraySize call is there for its check alone: the count is dropped, but exactly two elements
// must exist before at(0) and at(1) are read.
TrackVec readPoint(const DataReader& r) {
  static_cast<void>(r.arraySize(2, 2));
  return {r.at(0).number(-kMaxCoordinate, kMaxCoordinate), r.at(1).number(-kMaxCoordinate, kMaxCoordinate)};
}

CurbSides readCurbSides(const DataReader& r) {
  static const std::map<std::string, CurbSides, std::less<>> kNames = {{"both", CurbSides::Both},
                                                                       {"inside", CurbSides::Inside},
                                                                       {"outside", CurbSides::Outside},
                                                                       {"none", CurbSides::None}};
  const auto it = kNames.find(r.text());
  // Relies on fail() not returning; otherwise the line below would dereference the end iterator.
  if (it == kNames.end()) r.fail("curbs must be \"both\", \"inside\", \"outside\" or \"none\"");
  return it->second;
}

// A node is an array of two coordinates, a radius and optionally a curb word. [120, -40, 25] keeps
// the default curbs of CircuitNode, while [120, -40, 25, "inside"] sets them. An empty object is
// refused, since no layout could then name a corner.
std::map<std::string, CircuitNode, std::less<>> readNodes(const DataReader& nodes) {
  if (!nodes.raw().is_object() || nodes.raw().empty()) nodes.fail("expected an object of named corner points");
  std::map<std::string, CircuitNode, std::less<>> result;
  nodes.forEachMember([&result](const std::string& name, const DataReader& r) {
    const std::size_t n = r.arraySize(3, 4);
    CircuitNode node{
        .name = name,
        .at = {r.at(0).number(-kMaxCoordinate, kMaxCoordinate), r.at(1).number(-kMaxCoordinate, kMaxCoordinate)},
        .radius = r.at(2).number(1.0, 1.0e4)};
    if (n == 4) node.curbs = readCurbSides(r.at(3));
    result.emplace(name, std::move(node));
  });
  return result;
}

// Resolves the corner names of a path into copies of the nodes, so the layout doesn't depend on
// the map, which ends with readCircuit. The three-entry minimum counts repeats, because a path may
// name the same node again.
CircuitLayoutData readLayout(const DataReader& r, const std::map<std::string, CircuitNode, std::less<>>& nodes) {
  CircuitLayoutData layout;
  layout.id = r.member("id").text();
  if (!isPlainIdentifier(layout.id)) r.member("id").fail("expected a plain identifier such as \"A\"");
  const DataReader path = r.member("path");
  const std::size_t count = path.arraySize(3, 1000);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = path.at(i).text();
    const auto it = nodes.find(name);
    if (it == nodes.end()) path.at(i).fail("unknown node \"" + name + "\"");
    layout.path.push_back(it->second);
  }
  layout.checkpoint = r.number("checkpoint", 0.5, 0.05, 0.95);
  // Once "starts" is present, both directions must be given. Without it the defaults of
  // CircuitLayoutData stand, and readCircuit checks those against the grids just the same.
  if (r.has("starts")) {
    const DataReader starts = r.member("starts");
    layout.originalStart = starts.member("original").integer(1, 9);
    layout.invertedStart = starts.member("inverted").integer(1, 9);
  }
  return layout;
}

// The id, layout and direction are required. The other fields pass their own default as the
// fallback, so the defaults stay written in CircuitGridData. Whether the layout exists is checked
// in readCircuit, which knows the ids.
CircuitGridData readGrid(const DataReader& r) {
  CircuitGridData grid;
  grid.id = r.member("id").integer(1, 9);
  grid.layout = r.member("layout").text();
  grid.direction = r.member("direction").integer(1, 2);
  grid.behindLine = r.number("behindLine", grid.behindLine, 0.0, 5000.0);
  grid.slots = r.integer("slots", grid.slots, 1, 40);
  grid.spacing = r.number("spacing", grid.spacing, 2.0, 100.0);
  return grid;
}

CircuitData readCircuit(const DataReader& root) {
  if (!root.raw().is_object()) root.fail("expected an object");
  CircuitData c;
  c.key = root.member("key").text();
  if (!isPlainIdentifier(c.key)) root.member("key").fail("expected a plain identifier");
  c.name = root.has("name") ? root.member("name").text() : c.key;
  c.trackWidth = root.member("trackWidth").number(4.0, 40.0);
  c.curbWidth = root.number("curbWidth", c.curbWidth, 0.0, 5.0);
  c.curbOverrun = root.number("curbOverrun", c.curbOverrun, 0.0, 50.0);
  c.runoff = root.number("runoff", c.runoff, 0.0, 200.0);

  const DataReader line = root.member("line");
  c.lineAt = readPoint(line.member("at"));
  c.lineHalfLength = line.number("halfLength", 0.0, 0.0, 200.0);

  const auto nodes = readNodes(root.member("nodes"));
  const DataReader layouts = root.member("layouts");
  const std::size_t layoutCount = layouts.arraySize(1, 3);
  // Collects the ids while the layouts are read: first to refuse a repeat, then to check the
  // layout each grid names.
  std::set<std::string, std::less<>> layoutIds;
  for (std::size_t i = 0; i < layoutCount; ++i) {
    c.layouts.push_back(readLayout(layouts.at(i), nodes));
    if (!layoutIds.insert(c.layouts.back().id).second) layouts.at(i).fail("layout id used twice");
  }

  const DataReader grids = root.member("grids");
  const std::size_t gridCount = grids.arraySize(1, 9);
  std::set<int> gridIds;
  for (std::size_t i = 0; i < gridCount; ++i) {
    c.grids.push_back(readGrid(grids.at(i)));
    if (!gridIds.insert(c.grids.back().id).second) grids.at(i).fail("grid id used twice");
    if (!layoutIds.contains(c.grids.back().layout))
      grids.at(i).fail("unknown layout \"" + c.grids.back().layout + "\"");
  }
  // Needs a loop of its own, because the grids are read after the layouts that refer to them. With
  // starts 1 and 2 but grids 1 and 3, the layout is refused for naming grid 2.
  for (std::size_t i = 0; i < layoutCount; ++i) {
    for (const int start : {c.layouts[i].originalStart, c.layouts[i].invertedStart}) {
      if (!gridIds.contains(start))
        layouts.at(i).fail("starts name grid " + std::to_string(start) + ", which is missing");
    }
  }
  return c;
}

void LogFaults(const std::vector<DataFault>& faults) {
  for (const DataFault& fault : faults) engine::Log::Error("circuit " + fault.text());
}

}  // namespace

DataResult<CircuitData> CircuitCatalogue::Parse(std::string_view text, std::string_view source) {
  return engine::ParseData<CircuitData>(text, source, readCircuit);
}

DataResult<CircuitData> CircuitCatalogue::Load(const std::filesystem::path& file) {
  return engine::ReadDataFile<CircuitData>(file, readCircuit);
}

// The three ways to fail (bad key, unreadable file, wrong key inside) all end in the one LogFaults
// call at the bottom, so each is logged once.
DataResult<CircuitData> CircuitCatalogue::LoadTrack(std::string_view trackKey) {
  DataResult<CircuitData> result;
  if (!isPlainIdentifier(trackKey)) {
    result = DataResult<CircuitData>::Fail({.message = "\"" + std::string(trackKey) + "\" is not a track key"});
  } else {
    const std::filesystem::path file = services::DataDir() / "circuits" / (std::string(trackKey) + ".json");
    result = Load(file);
    // Catches a file copied under a new name with its old key left inside. ok() is tested first
    // because value is only there to dereference after a successful read.
    if (result.ok() && result.value->key != trackKey) {
      result = DataResult<CircuitData>::Fail(
          {.file = file.string(),
           .path = "key",
           .message = "names \"" + result.value->key + "\", not " + std::string(trackKey)});
    }
  }
  LogFaults(result.faults);
  return result;
}

// A failed LoadTrack has already logged its faults, so they are passed on without logging them
// again; only the faults of the build are logged here.
DataResult<TrackGeometry> CircuitCatalogue::LoadGeometry(std::string_view trackKey) {
  DataResult<CircuitData> circuit = LoadTrack(trackKey);
  if (!circuit.ok()) return DataResult<TrackGeometry>::Fail(std::move(circuit.faults));
  DataResult<TrackGeometry> geometry = TrackGeometry::Build(*circuit.value);
  LogFaults(geometry.faults);
  return geometry;
}
