/*
 * Checks the track catalogue from two sides: the shipped data, loaded by LoadDefault while an
 * engine runs, and short JSON texts handed straight to Parse. The shipped tracks are held against
 * RaceIds, so their number and layout counts cannot drift from the game's own table. The short
 * texts pin down the order of the lists, the slot each entry carries and the wording of a refusal.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Engine.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

TEST(TrackCatalogue, ShippedCatalogueHoldsEveryTrackOnceWithItsOwnRaceScene) {
  engine::Engine running{engine::EngineOptions{.persistentPrefs = false}};
  const auto catalogue = TrackCatalogue::LoadDefault();
  ASSERT_TRUE(catalogue.has_value());
  std::set<std::string> keys;
  std::set<int> scenes;
  int free = 0;
  for (const TrackEntry& track : catalogue->tracks()) {
    // A set folds duplicates, so a track listed twice would not raise these sizes; the plain count
    // of eight race scenes further down is what rules it out.
    keys.insert(track.key);
    scenes.insert(track.sceneIndex);
    if (track.price == 0) ++free;
  }
  EXPECT_EQ(keys.size(), RaceIds::kTrackKeys.size());
  // The boot scene is 0 and the menu 1; the race scenes follow.
  EXPECT_EQ(scenes, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GE(free, 1);
  EXPECT_EQ(catalogue->ThreeLayoutTracks().size(), 4U);
  EXPECT_EQ(catalogue->SingleLayoutTracks().size(), 4U);
  EXPECT_EQ(catalogue->RaceScenes().size(), 8U);
  for (const TrackEntry& track : catalogue->tracks()) {
    EXPECT_EQ(track.layouts, RaceIds::LayoutCount(track.key)) << track.key;
  }
}

TEST(TrackCatalogue, ListsKeepMenuOrderAndSlots) {
  // The three tracks are unsorted both by lapTimeIndex (4, 1, 0) and by scene index (2, 5, 3), so
  // a catalogue that sorted by either would fail the position checks.
  const auto read = TrackCatalogue::Parse(R"({"tracks": [
      {"key": "saopaulo", "price": 0, "lapTimeIndex": 4, "scene": {"index": 2, "name": "SP"}},
      {"key": "mogiGuacu", "price": 900, "lapTimeIndex": 1, "scene": {"index": 5, "name": "MG"}},
      {"key": "barueri", "price": 10, "lapTimeIndex": 0, "scene": {"index": 3, "name": "BA"}}]})",
                                          "test");
  ASSERT_TRUE(read.ok()) << read.error();
  const auto& catalogue = read.value;
  const auto entries = catalogue->MapEntries();
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[1].nomeMap, "mogiGuacu");
  EXPECT_EQ(entries[1].valorMap, 900);
  EXPECT_FALSE(entries[1].isUnlocked);
  const auto three = catalogue->ThreeLayoutTracks();
  ASSERT_EQ(three.size(), 2U);
  EXPECT_EQ(three[0].nomeMap, "mogiGuacu");
  // The slot is the track's lapTimeIndex, here 1, and not its position in this list, which is 0.
  EXPECT_EQ(three[0].indexMap, 1);
  EXPECT_EQ(three[1].nomeMap, "barueri");
  const auto one = catalogue->SingleLayoutTracks();
  ASSERT_EQ(one.size(), 1U);
  EXPECT_EQ(one[0].indexMap, 4);
  const auto scenes = catalogue->RaceScenes();
  EXPECT_EQ(scenes[2].buildIndex, 3);
  EXPECT_EQ(scenes[2].sceneName, "BA");
  EXPECT_EQ(scenes[2].trackKey, "barueri");
  ASSERT_NE(catalogue->FindByScene(5), nullptr);
  EXPECT_EQ(catalogue->FindByScene(5)->key, "mogiGuacu");
  EXPECT_EQ(catalogue->Find("curitiba"), nullptr);
}

// The list's own faults are its reader's (content's TrackList tests them);
// the catalogue refuses the keys that name no track of the game.
TEST(TrackCatalogue, KeysThatNameNoTrackAreRefusedWithTheirPlace) {
  const std::string ok = R"("price": 0, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"})";
  // Keys match exactly: a capital letter or one trailing space is enough for a refusal.
  for (const std::string key : {"Barueri", "interlagos", "barueri "}) {
    const auto read = TrackCatalogue::Parse(R"({"tracks": [{"key": ")" + key + "\", " + ok + "}]}", "tracks.json");
    EXPECT_FALSE(read.ok()) << key;
    EXPECT_EQ(read.error(), "tracks.json: tracks[0].key: \"" + key + "\" is no track key");
  }
  const auto damaged = TrackCatalogue::Parse("not json", "tracks.json");
  EXPECT_NE(damaged.error().find("not valid JSON"), std::string::npos) << damaged.error();
}

}  // namespace
