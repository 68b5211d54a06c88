/*
 * Joins the parsed track list to the layout counts of RaceIds and hands out copies cut to what
 * each caller needs. Parse and LoadDefault both end in From, the one place where keys are checked
 * and tracks_ is filled. The queries keep the order of that list.
 */
#include "racing/TrackCatalogue.h"

#include <utility>

#include "engine/Log.h"
#include "racing/RaceIds.h"

engine::DataResult<TrackCatalogue> TrackCatalogue::From(const TrackList& list) {
  TrackCatalogue catalogue;
  for (std::size_t i = 0; i < list.tracks().size(); ++i) {
    const TrackListing& track = list.tracks()[i];
    if (!RaceIds::IsTrackKey(track.key)) {
      // The index counts from zero, so a bad key in the third entry is reported as tracks[2].key.
      return engine::DataResult<TrackCatalogue>::Fail({.file = list.source(),
                                                       .path = "tracks[" + std::to_string(i) + "].key",
                                                       .message = "\"" + track.key + "\" is no track key"});
    }
    // The key has passed the check above, so the count is 3 or 1 here and never the 0 of an
    // unknown key.
    catalogue.tracks_.push_back({track, RaceIds::LayoutCount(track.key)});
  }
  return {std::move(catalogue), {}};
}

engine::DataResult<TrackCatalogue> TrackCatalogue::Parse(std::string_view text, std::string_view source) {
  const engine::DataResult<TrackList> list = TrackList::Parse(text, source);
  if (!list.ok()) return engine::DataResult<TrackCatalogue>::Fail(list.faults);
  return From(*list.value);
}

std::optional<TrackCatalogue> TrackCatalogue::LoadDefault() {
  const engine::DataResult<TrackList> list = TrackList::Shipped();
  if (!list.ok()) return std::nullopt;  // the list logged why
  engine::DataResult<TrackCatalogue> catalogue = From(*list.value);
  if (!catalogue.ok()) engine::Log::Error("Track catalogue refused: " + catalogue.error());
  return std::move(catalogue.value);
}

// The pointer leads into tracks_, so it must not outlive the catalogue. If a key occurred twice,
// the first entry would win.
const TrackEntry* TrackCatalogue::Find(std::string_view key) const {
  for (const auto& track : tracks_) {
    if (track.key == key) return &track;
  }
  return nullptr;
}

const TrackEntry* TrackCatalogue::FindByScene(int buildIndex) const {
  for (const auto& track : tracks_) {
    if (track.sceneIndex == buildIndex) return &track;
  }
  return nullptr;
}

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

std::vector<Maps3TracadosBluePrint> TrackCatalogue::ThreeLayoutTracks() const {
  std::vector<Maps3TracadosBluePrint> out;
  for (const auto& track : tracks_) {
    // indexMap takes the track's own lapTimeIndex, not its position in this filtered list, so
    // leaving out single-layout tracks shifts no index.
    if (track.layouts == 3) out.push_back({.nomeMap = track.key, .indexMap = track.lapTimeIndex});
  }
  return out;
}

std::vector<Maps1TracadoBluePrint> TrackCatalogue::SingleLayoutTracks() const {
  std::vector<Maps1TracadoBluePrint> out;
  for (const auto& track : tracks_) {
    if (track.layouts == 1) out.push_back({.nomeMap = track.key, .indexMap = track.lapTimeIndex});
  }
  return out;
}
