#pragma once
// The track menu's catalogue, read from data/tracks.json:
//
//   { "tracks": [ {"key": "barueri", "price": 0, "lapTimeIndex": 0,
//                  "scene": {"index": 2, "name": "Barueri"}}, ... ] }
//
// in menu order. `key` is a track key, `price` the coins that unlock it (0:
// free), `lapTimeIndex` the track's slot in the cloud lap-time record and
// `scene` the build index and name of its race scene. How many layouts a
// track has is part of the track key's identity (RaceIds), not of this file.
//
// A damaged file is refused whole, with the reason: a half-read catalogue
// would shift prices, unlock keys and cloud slots onto the wrong tracks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racing/MapBluePrint.h"
#include "racing/Maps1TracadoBluePrint.h"
#include "racing/Maps3TracadosBluePrint.h"

struct TrackEntry {
  std::string key;
  int price = 0;
  int lapTimeIndex = 0;
  int sceneIndex = 0;
  std::string sceneName;
  int layouts = 1;  // 3 or 1
};

// One race scene of the build list.
struct RaceSceneEntry {
  int buildIndex = 0;
  std::string sceneName;
  std::string trackKey;
};

class TrackCatalogue {
 public:
  static constexpr std::string_view kFileName = "tracks.json";

  // Reads a catalogue from JSON text; empty, with the reason in `error`, when
  // the text is not a valid catalogue. `source` names it in the reason.
  [[nodiscard]] static std::optional<TrackCatalogue> Parse(std::string_view json, std::string_view source,
                                                           std::string* error = nullptr);
  // Reads a catalogue file; a missing or damaged file is logged and gives none.
  [[nodiscard]] static std::optional<TrackCatalogue> Load(const std::filesystem::path& file);
  // The game's catalogue from the data directory.
  [[nodiscard]] static std::optional<TrackCatalogue> LoadDefault();

  [[nodiscard]] const std::vector<TrackEntry>& tracks() const { return tracks_; }
  [[nodiscard]] const TrackEntry* Find(std::string_view key) const;
  [[nodiscard]] const TrackEntry* FindByScene(int buildIndex) const;

  // The race scenes in menu order.
  [[nodiscard]] std::vector<RaceSceneEntry> RaceScenes() const;
  // The track menu's entries in menu order, without buttons.
  [[nodiscard]] std::vector<MapBluePrint> MapEntries() const;
  [[nodiscard]] std::vector<Maps3TracadosBluePrint> ThreeLayoutTracks() const;
  [[nodiscard]] std::vector<Maps1TracadoBluePrint> SingleLayoutTracks() const;

 private:
  std::vector<TrackEntry> tracks_;
};
