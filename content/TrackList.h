#pragma once
// The tracks of the track menu, read from data/tracks.json:
//
//   { "tracks": [ {"key": "barueri", "price": 0, "lapTimeIndex": 0,
//                  "scene": {"index": 2, "name": "Barueri"}}, ... ] }
//
// in menu order. `key` is a track key, `price` the coins that unlock it (0:
// free), `lapTimeIndex` the track's slot in the cloud lap-time record and
// `scene` the build index and name of its race scene. Which keys name tracks,
// and how many layouts each has, is the racing vocabulary's (RaceIds); the
// track menu's catalogue (racing/TrackCatalogue) checks the keys against it.
//
// A damaged file is refused whole, with the fault: a half-read list would
// shift prices, unlock keys and cloud slots onto the wrong tracks.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataResult.h"

struct TrackListing {
  std::string key;
  int price = 0;
  int lapTimeIndex = 0;
  int sceneIndex = 0;
  std::string sceneName;
};

class TrackList {
 public:
  static constexpr std::string_view kFileName = "tracks.json";

  // `source` names the text in faults.
  [[nodiscard]] static engine::DataResult<TrackList> Parse(std::string_view json, std::string_view source);
  [[nodiscard]] static engine::DataResult<TrackList> Load(const std::filesystem::path& file);
  // The game's list from the data directory, read once for each engine (and
  // its faults logged then) however many screens ask; without a running
  // engine every call reads the file.
  [[nodiscard]] static engine::DataResult<TrackList> Shipped();

  [[nodiscard]] const std::vector<TrackListing>& tracks() const { return tracks_; }
  // What the list was read from, as faults name it.
  [[nodiscard]] const std::string& source() const { return source_; }

 private:
  friend struct TrackListReader;
  std::vector<TrackListing> tracks_;
  std::string source_;
};
