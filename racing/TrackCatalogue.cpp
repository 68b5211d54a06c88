/*
 * Turns the track menu's JSON into a checked list of tracks and answers lookups from it.
 * LoadDefault picks the path and calls Load, which reads the whole file and hands the text to
 * Parse. The reading helpers throw at the first fault, and Parse turns that into an empty result
 * with a reason, so no exception of theirs reaches a caller. Lookups and list builders walk the
 * finished list in file order and change nothing.
 */
#include "racing/TrackCatalogue.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "racing/RaceIds.h"
#include "services/DataDir.h"

namespace {

using nlohmann::json;

// A fault in the text, with where it was found; thrown and caught only here.
struct CatalogueError {
  // Begins with the path of the faulty value, such as "tracks.json.tracks[2].price: must be at
  // least 0".
  std::string message;
};

// Returns a reference into `object`, so the parsed document must outlive it; Parse keeps `root`
// alive for that. The type is tested first so that a wrong type is not reported as a missing
// member.
const json& Member(const json& object, const char* name, const std::string& where) {
  if (!object.is_object()) throw CatalogueError{where + ": expected an object"};
  const auto it = object.find(name);
  if (it == object.end()) throw CatalogueError{where + "." + name + ": missing"};
  return *it;
}

// Accepts JSON integers from `lo` up to the largest int. A number written with a fraction, even
// 2.0, is refused.
int Integer(const json& object, const char* name, const std::string& where, int lo) {
  const json& value = Member(object, name, where);
  if (!value.is_number_integer()) throw CatalogueError{where + "." + name + ": expected an integer"};
  // Read wide before the range test: 3000000000 is then refused here, where reading it straight
  // into an int would change its value unnoticed.
  const auto v = value.get<long long>();
  if (v < lo || v > std::numeric_limits<int>::max()) {
    throw CatalogueError{where + "." + name + ": must be at least " + std::to_string(lo)};
  }
  return static_cast<int>(v);
}

std::string Text(const json& object, const char* name, const std::string& where) {
  const json& value = Member(object, name, where);
  if (!value.is_string() || value.get<std::string>().empty()) {
    throw CatalogueError{where + "." + name + ": expected a non-empty string"};
  }
  return value.get<std::string>();
}

// The key is checked before anything else is read, so LayoutCount below gets a known track and
// gives 3 or 1, never the 0 of an unknown key.
TrackEntry ReadTrack(const json& track, const std::string& where) {
  TrackEntry entry;
  entry.key = Text(track, "key", where);
  if (!RaceIds::IsTrackKey(entry.key)) throw CatalogueError{where + ".key: \"" + entry.key + "\" is no track key"};
  entry.price = Integer(track, "price", where, 0);
  entry.lapTimeIndex = Integer(track, "lapTimeIndex", where, 0);
  const json& scene = Member(track, "scene", where);
  entry.sceneIndex = Integer(scene, "index", where + ".scene", 0);
  entry.sceneName = Text(scene, "name", where + ".scene");
  entry.layouts = RaceIds::LayoutCount(entry.key);
  return entry;
}

// insert reports false when the value is already in the set, so one call both tests and records
// it. The sets live for one Parse, which makes uniqueness a rule within one catalogue.
template <class T>
void RequireUnique(std::set<T>& seen, const T& value, const std::string& what) {
  if (!seen.insert(value).second) throw CatalogueError{what};
}

}  // namespace

std::optional<TrackCatalogue> TrackCatalogue::Parse(std::string_view text, std::string_view source,
                                                    std::string* error) {
  const std::string where(source);
  try {
    // Malformed text throws json::exception, which the second handler below turns into a reason;
    // faults in well-formed text arrive as CatalogueError.
    const json root = json::parse(text);
    const json& tracks = Member(root, "tracks", where);
    if (!tracks.is_array() || tracks.empty()) throw CatalogueError{where + ".tracks: expected a non-empty array"};
    TrackCatalogue catalogue;
    std::set<std::string> keys;
    std::set<std::string> sceneNames;
    std::set<int> slots;
    std::set<int> scenes;
    // Key, cloud slot, scene index and scene name must each be unique. Two tracks with
    // lapTimeIndex 4, for instance, would share one lap-time slot, so the second is refused with
    // its position in the array.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = where + ".tracks[" + std::to_string(i) + "]";
      TrackEntry entry = ReadTrack(tracks[i], at);
      RequireUnique(keys, entry.key, at + ": track \"" + entry.key + "\" listed twice");
      RequireUnique(slots, entry.lapTimeIndex,
                    at + ": lapTimeIndex " + std::to_string(entry.lapTimeIndex) + " used twice");
      RequireUnique(scenes, entry.sceneIndex, at + ": scene index " + std::to_string(entry.sceneIndex) + " used twice");
      RequireUnique(sceneNames, entry.sceneName, at + ": scene name \"" + entry.sceneName + "\" used twice");
      // Moved only after the four checks, since they still read the entry's fields and a
      // moved-from string has no dependable content.
      catalogue.tracks_.push_back(std::move(entry));
    }
    return catalogue;
  } catch (const CatalogueError& e) {
    // `error` is written only on failure; a successful parse leaves the caller's string as it was.
    if (error != nullptr) *error = e.message;
  } catch (const json::exception& e) {
    if (error != nullptr) *error = where + ": not valid JSON (" + e.what() + ")";
  }
  return std::nullopt;
}

std::optional<TrackCatalogue> TrackCatalogue::Load(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as stored, with no line-ending translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("Track catalogue " + file.string() + " could not be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  // Only the file name goes into the reasons, which keeps them short: "tracks.json.tracks[0]"
  // instead of a full path.
  auto catalogue = Parse(text.str(), file.filename().string(), &error);
  if (!catalogue) engine::Log::Error("Track catalogue refused: " + error);
  return catalogue;
}

std::optional<TrackCatalogue> TrackCatalogue::LoadDefault() { return Load(services::DataDir() / kFileName); }

// The pointer refers to an element of this catalogue's list, so it must not be kept longer than
// the catalogue. Null means that no track has the key.
const TrackEntry* TrackCatalogue::Find(std::string_view key) const {
  for (const auto& track : tracks_) {
    if (track.key == key) return &track;
  }
  return nullptr;
}

// At most one track can match, because Parse refuses a repeated scene index.
const TrackEntry* TrackCatalogue::FindByScene(int buildIndex) const {
  for (const auto& track : tracks_) {
    if (track.sceneIndex == buildIndex) return &track;
  }
  return nullptr;
}

// Copies the strings, so the result stays valid after the catalogue is gone.
std::vector<RaceSceneEntry> TrackCatalogue::RaceScenes() const {
  std::vector<RaceSceneEntry> scenes;
  for (const auto& track : tracks_) {
    scenes.push_back({.buildIndex = track.sceneIndex, .sceneName = track.sceneName, .trackKey = track.key});
  }
  return scenes;
}

std::vector<MapBluePrint> TrackCatalogue::MapEntries() const {
  std::vector<MapBluePrint> entries;
  for (const auto& track : tracks_) entries.push_back({.valorMap = track.price, .nomeMap = track.key});
  return entries;
}

// indexMap is the cloud slot, not the position in this list: a track with lapTimeIndex 5 keeps 5
// even when it comes first here.
std::vector<Maps3TracadosBluePrint> TrackCatalogue::ThreeLayoutTracks() const {
  std::vector<Maps3TracadosBluePrint> out;
  for (const auto& track : tracks_) {
    if (track.layouts == 3) out.push_back({.nomeMap = track.key, .indexMap = track.lapTimeIndex});
  }
  return out;
}

// Complements ThreeLayoutTracks: a parsed track has 3 layouts or 1, so it appears in exactly one
// of the two lists.
std::vector<Maps1TracadoBluePrint> TrackCatalogue::SingleLayoutTracks() const {
  std::vector<Maps1TracadoBluePrint> out;
  for (const auto& track : tracks_) {
    if (track.layouts == 1) out.push_back({.nomeMap = track.key, .indexMap = track.lapTimeIndex});
  }
  return out;
}
