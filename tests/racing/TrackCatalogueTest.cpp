/*
 * Checks how the track catalogue is read from JSON and handed out as the lists the menus use. The
 * shipped file is loaded first and compared with the track keys in RaceIds. A small catalogue
 * given as text then shows which field ends up where, and a table of broken texts shows what is
 * refused. A refused catalogue comes back as an empty optional with the reason in a string, so the
 * tests check the optional before they read through it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

TEST(TrackCatalogue, ShippedCatalogueHoldsEveryTrackOnceWithItsOwnRaceScene) {
  const auto catalogue = TrackCatalogue::LoadDefault();
  ASSERT_TRUE(catalogue.has_value());
  // Keys and scene numbers go into sets, so a track listed twice, or two tracks sharing a scene,
  // would make a set too small to match.
  std::set<std::string> keys;
  std::set<int> scenes;
  int free = 0;
  for (const TrackEntry& track : catalogue->tracks()) {
    keys.insert(track.key);
    scenes.insert(track.sceneIndex);
    if (track.price == 0) ++free;
  }
  EXPECT_EQ(keys.size(), RaceIds::kTrackKeys.size());
  // The boot scene is 0 and the menu 1; the race scenes follow.
  EXPECT_EQ(scenes, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  // At least one track must cost nothing, since otherwise a new player with no unlocked track
  // would have nowhere to race.
  EXPECT_GE(free, 1);
  EXPECT_EQ(catalogue->ThreeLayoutTracks().size(), 4U);
  EXPECT_EQ(catalogue->SingleLayoutTracks().size(), 4U);
  EXPECT_EQ(catalogue->RaceScenes().size(), 8U);
}

TEST(TrackCatalogue, ListsKeepMenuOrderAndSlots) {
  // The tracks are listed in an order that matches neither their lapTimeIndex (4, 1, 0) nor their
  // scene index (2, 5, 3), so a list sorted by either number would be caught.
  const auto catalogue = TrackCatalogue::Parse(R"({"tracks": [
      {"key": "saopaulo", "price": 0, "lapTimeIndex": 4, "scene": {"index": 2, "name": "SP"}},
      {"key": "mogiGuacu", "price": 900, "lapTimeIndex": 1, "scene": {"index": 5, "name": "MG"}},
      {"key": "barueri", "price": 10, "lapTimeIndex": 0, "scene": {"index": 3, "name": "BA"}}]})",
                                               "test");
  ASSERT_TRUE(catalogue.has_value());
  const auto entries = catalogue->MapEntries();
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[1].nomeMap, "mogiGuacu");
  EXPECT_EQ(entries[1].valorMap, 900);
  // Entries come out locked whatever their price. Unlocking depends on the save, which the
  // catalogue does not read.
  EXPECT_FALSE(entries[1].isUnlocked);
  const auto three = catalogue->ThreeLayoutTracks();
  ASSERT_EQ(three.size(), 2U);
  EXPECT_EQ(three[0].nomeMap, "mogiGuacu");
  // indexMap carries the lapTimeIndex and not the position in this list: mogiGuacu is at position
  // 0 here but has slot 1.
  EXPECT_EQ(three[0].indexMap, 1);
  EXPECT_EQ(three[1].nomeMap, "barueri");
  const auto one = catalogue->SingleLayoutTracks();
  ASSERT_EQ(one.size(), 1U);
  // The only entry of its list, yet its slot is 4, as given in the JSON.
  EXPECT_EQ(one[0].indexMap, 4);
  const auto scenes = catalogue->RaceScenes();
  // Still in catalogue order: barueri is third in the text, so it is third here even though its
  // scene index of 3 comes before mogiGuacu's 5.
  EXPECT_EQ(scenes[2].buildIndex, 3);
  EXPECT_EQ(scenes[2].sceneName, "BA");
  EXPECT_EQ(scenes[2].trackKey, "barueri");
  ASSERT_NE(catalogue->FindByScene(5), nullptr);
  EXPECT_EQ(catalogue->FindByScene(5)->key, "mogiGuacu");
  // A real track key that this small catalogue does not list gives a null pointer, so callers have
  // to check the result.
  EXPECT_EQ(catalogue->Find("curitiba"), nullptr);
}

TEST(TrackCatalogue, DamagedCataloguesAreRefusedWithTheReason) {
  // The remaining fields of a valid track, added after a key. Rows that use it differ from a good
  // catalogue only in the fault they are meant to show.
  const std::string ok = R"("price": 0, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"})";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"({"tracks": []})", "non-empty array"},
      {R"({"tracks": [{"key": "Barueri", )" + ok + "}]}", "no track key"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "barueri", "price": 0, "lapTimeIndex": 1,
          "scene": {"index": 3, "name": "B"}}]})",
       "listed twice"},
      {R"({"tracks": [{"key": "barueri", "price": -5, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"}}]})",
       "price: must be at least 0"},
      {R"({"tracks": [{"key": "barueri", "price": 1.5, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"}}]})",
       "price: expected an integer"},
      {R"({"tracks": [{"key": "barueri", "price": 0, "lapTimeIndex": 0}]})", "scene: missing"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "registro", "price": 0, "lapTimeIndex": 0,
          "scene": {"index": 3, "name": "B"}}]})",
       "lapTimeIndex 0 used twice"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "registro", "price": 0, "lapTimeIndex": 1,
          "scene": {"index": 2, "name": "B"}}]})",
       "scene index 2 used twice"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so a reason left by the previous row cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(TrackCatalogue::Parse(c.text, "tracks.json", &error).has_value()) << c.text;
    // Only part of the message is matched, which leaves room for other details such as the
    // position of the track.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
