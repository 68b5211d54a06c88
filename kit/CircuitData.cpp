/*
 * Turns the JSON text of a circuit into a checked CircuitData, or into an error message that names
 * the place of the fault. LoadTrack maps a key to a file and hands it to Load, which reads the
 * bytes and passes them to Parse. Parse wraps the document in a Reader, and the read functions
 * descend through child Readers, each carrying its path. The first fault throws and abandons the
 * whole circuit, so callers get complete data or none. Nodes are read before layouts and layouts
 * before grids, because each is checked against the names already collected.
 */
#include "kit/CircuitData.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using nlohmann::json;

// A fault in the file, with the place it was found. Thrown only inside this
// file and turned into an error value by Parse.
struct DataError {
  std::string message;
};

// Typed reads of one JSON value that name the place of every fault.
class Reader {
 public:
  Reader(const json& value, std::string where) : value_(value), where_(std::move(where)) {}

  [[noreturn]] void fail(const std::string& message) const { throw DataError{where_ + ": " + message}; }

  // Steps into a required member. An absent one is reported under its own path, such as "line.at:
  // missing", not under its parent's.
  [[nodiscard]] Reader member(const char* name) const {
    if (!value_.is_object()) fail("expected an object");
    const auto it = value_.find(name);
    if (it == value_.end()) throw DataError{child(name) + ": missing"};
    return {*it, child(name)};
  }
  // Tells absence only. A member written as null counts as present and so fails the type check
  // instead of taking the default.
  [[nodiscard]] bool has(const char* name) const { return value_.is_object() && value_.contains(name); }
  // Callers check arraySize first, so `index` is in range here and a wrong type has already been
  // reported with its place.
  [[nodiscard]] Reader at(std::size_t index) const {
    return {value_.at(index), where_ + "[" + std::to_string(index) + "]"};
  }

  [[nodiscard]] double number(double lo, double hi) const {
    if (!value_.is_number()) fail("expected a number");
    const double v = value_.get<double>();
    // The finite test is needed on its own: NaN compares false with both bounds and would
    // otherwise pass.
    if (!std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream range;
      range << "must be between " << lo << " and " << hi;
      fail(range.str());
    }
    return v;
  }
  [[nodiscard]] int integer(int lo, int hi) const {
    // Rejects numbers written with a fraction, so 3.0 fails where 3 passes. The range is then
    // tested in the wide type, before the cast to int could cut anything off.
    if (!value_.is_number_integer()) fail("expected an integer");
    const auto v = value_.get<long long>();
    if (v < lo || v > hi) fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(v);
  }
  [[nodiscard]] std::string text() const {
    if (!value_.is_string()) fail("expected a string");
    return value_.get<std::string>();
  }
  [[nodiscard]] std::size_t arraySize(std::size_t lo, std::size_t hi) const {
    if (!value_.is_array()) fail("expected an array");
    if (value_.size() < lo || value_.size() > hi) {
      fail("expected " + std::to_string(lo) + " to " + std::to_string(hi) + " entries, found " +
           std::to_string(value_.size()));
    }
    return value_.size();
  }
  [[nodiscard]] const json& raw() const { return value_; }
  // The root has an empty path, so its members read "key" rather than ".key"; deeper ones chain
  // up, as in "layouts[0].path[2]".
  [[nodiscard]] std::string child(const std::string& name) const { return where_.empty() ? name : where_ + "." + name; }

  // Optional members keep the given default when absent.
  [[nodiscard]] double number(const char* name, double fallback, double lo, double hi) const {
    return has(name) ? member(name).number(lo, hi) : fallback;
  }
  [[nodiscard]] int integer(const char* name, int fallback, int lo, int hi) const {
    return has(name) ? member(name).integer(lo, hi) : fallback;
  }

 private:
  // A reference into the parsed document, not a copy: a Reader must not outlive the json it was
  // made from.
  const json& value_;
  std::string where_;
};

// A coordinate far enough out to hold any real circuit, small enough that
// nothing downstream loses precision.
constexpr double kMaxCoordinate = 1.0e5;

// Accepts 1 to 64 ASCII letters, digits or underscores. LoadTrack builds a file name from such a
// key, so separators and dots must stay out.
bool isPlainIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

TrackVec readPoint(const Reader& r) {
  // Called for its check alone: exactly two entries must exist before they are indexed.
  static_cast<void>(r.arraySize(2, 2));
  return {r.at(0).number(-kMaxCoordinate, kMaxCoordinate), r.at(1).number(-kMaxCoordinate, kMaxCoordinate)};
}

CurbSides readCurbSides(const Reader& r) {
  static const std::map<std::string, CurbSides, std::less<>> kNames = {{"both", CurbSides::Both},
                                                                       {"inside", CurbSides::Inside},
                                                                       {"outside", CurbSides::Outside},
                                                                       {"none", CurbSides::None}};
  const auto it = kNames.find(r.text());
  if (it == kNames.end()) r.fail("curbs must be \"both\", \"inside\", \"outside\" or \"none\"");
  return it->second;
}

std::map<std::string, CircuitNode, std::less<>> readNodes(const Reader& nodes) {
  if (!nodes.raw().is_object() || nodes.raw().empty()) nodes.fail("expected an object of named corner points");
  std::map<std::string, CircuitNode, std::less<>> result;
  for (const auto& [name, value] : nodes.raw().items()) {
    const Reader r(value, nodes.child(name));
    // A node is x, z, radius and optionally its curbs: [120, -40, 25, "inside"] sets all four,
    // while [120, -40, 25] leaves the curbs at the struct's default.
    const std::size_t n = r.arraySize(3, 4);
    CircuitNode node{
        .name = name,
        .at = {r.at(0).number(-kMaxCoordinate, kMaxCoordinate), r.at(1).number(-kMaxCoordinate, kMaxCoordinate)},
        .radius = r.at(2).number(1.0, 1.0e4)};
    if (n == 4) node.curbs = readCurbSides(r.at(3));
    result.emplace(name, std::move(node));
  }
  return result;
}

CircuitLayoutData readLayout(const Reader& r, const std::map<std::string, CircuitNode, std::less<>>& nodes) {
  CircuitLayoutData layout;
  layout.id = r.member("id").text();
  if (!isPlainIdentifier(layout.id)) r.member("id").fail("expected a plain identifier such as \"A\"");
  const Reader path = r.member("path");
  const std::size_t count = path.arraySize(3, 1000);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = path.at(i).text();
    const auto it = nodes.find(name);
    if (it == nodes.end()) path.at(i).fail("unknown node \"" + name + "\"");
    // The node is copied, so the layout does not depend on the node map, which is dropped when
    // readCircuit returns. Several layouts may name the same node.
    layout.path.push_back(it->second);
  }
  layout.checkpoint = r.number("checkpoint", 0.5, 0.05, 0.95);
  // "starts" is optional, but once present it must give both directions. Without it the struct's
  // default grid numbers stand, and readCircuit checks those too.
  if (r.has("starts")) {
    const Reader starts = r.member("starts");
    layout.originalStart = starts.member("original").integer(1, 9);
    layout.invertedStart = starts.member("inverted").integer(1, 9);
  }
  return layout;
}

CircuitGridData readGrid(const Reader& r) {
  CircuitGridData grid;
  grid.id = r.member("id").integer(1, 9);
  // Taken as plain text here; readCircuit compares it with the layout ids, which this function
  // does not have.
  grid.layout = r.member("layout").text();
  grid.direction = r.member("direction").integer(1, 2);
  grid.behindLine = r.number("behindLine", grid.behindLine, 0.0, 5000.0);
  grid.slots = r.integer("slots", grid.slots, 1, 40);
  grid.spacing = r.number("spacing", grid.spacing, 2.0, 100.0);
  return grid;
}

CircuitData readCircuit(const Reader& root) {
  if (!root.raw().is_object()) root.fail("expected an object");
  CircuitData c;
  c.key = root.member("key").text();
  if (!isPlainIdentifier(c.key)) root.member("key").fail("expected a plain identifier");
  c.name = root.has("name") ? root.member("name").text() : c.key;
  c.trackWidth = root.member("trackWidth").number(4.0, 40.0);
  c.curbWidth = root.number("curbWidth", c.curbWidth, 0.0, 5.0);
  c.curbOverrun = root.number("curbOverrun", c.curbOverrun, 0.0, 50.0);
  c.runoff = root.number("runoff", c.runoff, 0.0, 200.0);

  const Reader line = root.member("line");
  c.lineAt = readPoint(line.member("at"));
  c.lineHalfLength = line.number("halfLength", 0.0, 0.0, 200.0);

  const auto nodes = readNodes(root.member("nodes"));
  const Reader layouts = root.member("layouts");
  const std::size_t layoutCount = layouts.arraySize(1, 3);
  std::set<std::string, std::less<>> layoutIds;
  for (std::size_t i = 0; i < layoutCount; ++i) {
    c.layouts.push_back(readLayout(layouts.at(i), nodes));
    if (!layoutIds.insert(c.layouts.back().id).second) layouts.at(i).fail("layout id used twice");
  }

  const Reader grids = root.member("grids");
  const std::size_t gridCount = grids.arraySize(1, 9);
  std::set<int> gridIds;
  for (std::size_t i = 0; i < gridCount; ++i) {
    c.grids.push_back(readGrid(grids.at(i)));
    if (!gridIds.insert(c.grids.back().id).second) grids.at(i).fail("grid id used twice");
    if (!layoutIds.contains(c.grids.back().layout))
      grids.at(i).fail("unknown layout \"" + c.grids.back().layout + "\"");
  }
  // Runs last because it needs the full set of grid ids. With grids 1 and 2, a layout whose
  // inverted start is 3 is refused here.
  for (std::size_t i = 0; i < layoutCount; ++i) {
    for (const int start : {c.layouts[i].originalStart, c.layouts[i].invertedStart}) {
      if (!gridIds.contains(start))
        layouts.at(i).fail("starts name grid " + std::to_string(start) + ", which is missing");
    }
  }
  return c;
}

}  // namespace

// Reports faults by value and logs nothing; Load does the logging. No Reader survives the call, so
// the local document may go once the data is copied out.
CircuitResult<CircuitData> CircuitData::Parse(std::string_view text, std::string_view source) {
  const std::string prefix = "circuit " + std::string(source) + ": ";
  const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return CircuitResult<CircuitData>::Fail(prefix + "not valid JSON");
  try {
    return {readCircuit(Reader(document, "")), {}};
  } catch (const DataError& e) {
    return CircuitResult<CircuitData>::Fail(prefix + e.message);
  } catch (const json::exception& e) {
    return CircuitResult<CircuitData>::Fail(prefix + e.what());
  }
}

// An empty file yields empty text, which Parse refuses as invalid JSON. Every failure is logged
// here once.
CircuitResult<CircuitData> CircuitData::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  CircuitResult<CircuitData> result;
  if (!in) {
    result = CircuitResult<CircuitData>::Fail("circuit " + file.string() + ": cannot be read");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    result = Parse(text.str(), file.string());
  }
  if (!result.ok()) engine::Log::Error(result.error);
  return result;
}

CircuitResult<CircuitData> CircuitData::LoadTrack(std::string_view trackKey) {
  if (!isPlainIdentifier(trackKey)) {
    auto result = CircuitResult<CircuitData>::Fail("circuit: \"" + std::string(trackKey) + "\" is not a track key");
    engine::Log::Error(result.error);
    return result;
  }
  auto result = Load(services::DataDir() / "circuits" / (std::string(trackKey) + ".json"));
  // Catches a file saved under another circuit's name, or one opened through different letter case
  // on a case-insensitive file system. Load's own failures are already logged, so only this
  // mismatch is logged below.
  if (result.ok() && result.value->key != trackKey) {
    result = CircuitResult<CircuitData>::Fail("circuit " + std::string(trackKey) + ": the file describes \"" +
                                              result.value->key + "\"");
    engine::Log::Error(result.error);
  }
  return result;
}

// The pointer refers into `layouts` and is valid until that vector changes; nullptr when no id
// matches.
const CircuitLayoutData* CircuitData::findLayout(std::string_view id) const {
  for (const auto& layout : layouts) {
    if (layout.id == id) return &layout;
  }
  return nullptr;
}

// Parsing refuses repeated ids, so in parsed data the first match is the only one. The same
// pointer lifetime applies, with `grids`.
const CircuitGridData* CircuitData::findGrid(int id) const {
  for (const auto& grid : grids) {
    if (grid.id == id) return &grid;
  }
  return nullptr;
}
