#pragma once
// The track menu's catalogue: the tracks of data/tracks.json (content's
// TrackList, read once for each engine) checked against the racing
// vocabulary, which also says how many layouts each track has (RaceIds), and
// the views the menu, the achievements and the race scenes take of it.
//
// A list that names a key that is no track is refused whole, with the
// reason: a half-read catalogue would shift prices, unlock keys and cloud
// slots onto the wrong tracks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/TrackList.h"
#include "engine/DataResult.h"
#include "racing/MapBluePrint.h"
#include "racing/Maps1TracadoBluePrint.h"
#include "racing/Maps3TracadosBluePrint.h"

struct TrackEntry : TrackListing {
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
  // The list's tracks, refused when one of them is no track of the game.
  [[nodiscard]] static engine::DataResult<TrackCatalogue> From(const TrackList& list);
  // Parses with TrackList::Parse, then From.
  [[nodiscard]] static engine::DataResult<TrackCatalogue> Parse(std::string_view json, std::string_view source);
  // The game's catalogue, from TrackList::Shipped(); none, and the reason
  // logged, when the list is damaged.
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
