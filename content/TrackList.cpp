/*
 * Reads the track menu's list from JSON and keeps one result per running engine. TrackListReader
 * checks each entry's fields through ReadTrack and then its uniqueness, filling the list's private
 * fields directly. Parse and Load run that reader over text or a file, and Shipped adds the
 * logging and the cache.
 */
#include "content/TrackList.h"

#include <optional>
#include <set>
#include <utility>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using engine::DataReader;
using engine::DataResult;

// Coins, as the car catalogue bounds its prices; slots of the cloud lap-time
// record; build indexes of scenes.
constexpr int kMaxPrice = 100'000'000;
constexpr int kMaxLapTimeIndex = 999;
constexpr int kMaxSceneIndex = 999;

TrackListing ReadTrack(const DataReader& track) {
  TrackListing entry;
  entry.key = track.member("key").nonEmptyText();
  entry.price = track.member("price").integer(0, kMaxPrice);
  entry.lapTimeIndex = track.member("lapTimeIndex").integer(0, kMaxLapTimeIndex);
  const DataReader scene = track.member("scene");
  entry.sceneIndex = scene.member("index").integer(0, kMaxSceneIndex);
  entry.sceneName = scene.member("name").nonEmptyText();
  return entry;
}

// Records the value and fails at the given entry if it was already there, so the fault points at
// the second of two duplicates.
template <class T>
void RequireUnique(std::set<T>& seen, const T& value, const DataReader& where, const std::string& what) {
  if (!seen.insert(value).second) where.fail(what);
}

// What Shipped() read for the engine.
struct ShippedCache {
  // Empty means not read yet. A failed read fills it as well, so a damaged file is neither read
  // nor logged again for the same engine.
  std::optional<DataResult<TrackList>> read;
};

}  // namespace

// Reads the document's list; a friend of the list, so it fills it in place.
struct TrackListReader {
  // The struct stays outside the unnamed namespace because the friend declaration in TrackList
  // names a global one; inside, it would be a different type without access to the private fields.
  static TrackList Read(const DataReader& root) {
    const DataReader tracks = root.member("tracks");
    if (!tracks.raw().is_array() || tracks.raw().empty()) tracks.fail("expected a non-empty array");
    TrackList list;
    list.source_ = root.file();
    std::set<std::string> keys;
    std::set<std::string> sceneNames;
    std::set<int> slots;
    std::set<int> scenes;
    for (std::size_t i = 0; i < tracks.raw().size(); ++i) {
      const DataReader at = tracks.at(i);
      TrackListing entry = ReadTrack(at);
      // Four separate sets, since each value must be unique among its own kind only: lapTimeIndex
      // 2 beside scene index 2 is fine, while two tracks with lapTimeIndex 2 are refused.
      RequireUnique(keys, entry.key, at, "track \"" + entry.key + "\" listed twice");
      RequireUnique(slots, entry.lapTimeIndex, at,
                    "lapTimeIndex " + std::to_string(entry.lapTimeIndex) + " used twice");
      RequireUnique(scenes, entry.sceneIndex, at, "scene index " + std::to_string(entry.sceneIndex) + " used twice");
      RequireUnique(sceneNames, entry.sceneName, at, "scene name \"" + entry.sceneName + "\" used twice");
      list.tracks_.push_back(std::move(entry));
    }
    return list;
  }
};

DataResult<TrackList> TrackList::Parse(std::string_view text, std::string_view source) {
  return engine::ParseData<TrackList>(text, source, TrackListReader::Read);
}

DataResult<TrackList> TrackList::Load(const std::filesystem::path& file) {
  return engine::ReadDataFile<TrackList>(file, TrackListReader::Read);
}

DataResult<TrackList> TrackList::Shipped() {
  const auto read = [] {
    DataResult<TrackList> list = Load(services::DataDir() / kFileName);
    for (const engine::DataFault& fault : list.faults) engine::Log::Error("Track catalogue refused: " + fault.text());
    return list;
  };
  engine::Engine* running = engine::Engine::currentOrNull();
  // With no engine there is nowhere to keep the result, so faults are logged on each such call.
  if (running == nullptr) return read();
  ShippedCache& cache = running->Get<ShippedCache>();
  if (!cache.read) cache.read = read();
  // Hands out a copy, so callers can move from or change their result without touching the cached
  // one.
  return *cache.read;
}
