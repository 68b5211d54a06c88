/*
 * Checks how a track list is parsed, what makes it invalid, and how long the game keeps the list
 * it has read. The first tests hand text straight to Parse. The ShippedTrackList tests go through
 * a real tracks.json in a temporary folder, which the fixture makes the data folder through an
 * environment variable. They need a live engine, because the list is kept for as long as that
 * engine runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/TrackList.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/TestFolder.h"

namespace {

TEST(TrackList, KeepsMenuOrderAndEveryField) {
  const auto list = TrackList::Parse(R"({"tracks": [
      {"key": "saopaulo", "price": 0, "lapTimeIndex": 4, "scene": {"index": 2, "name": "SP"}},
      {"key": "mogiGuacu", "price": 900, "lapTimeIndex": 1, "scene": {"index": 5, "name": "MG"}}]})",
                                     "test");
  ASSERT_TRUE(list.ok()) << list.error();
  EXPECT_EQ(list.value->source(), "test");
  ASSERT_EQ(list.value->tracks().size(), 2U);
  // The second entry is checked because its values all differ from the first one's, so a mixed-up
  // order or a field taken from the wrong track would show.
  const TrackListing& second = list.value->tracks()[1];
  EXPECT_EQ(second.key, "mogiGuacu");
  EXPECT_EQ(second.price, 900);
  EXPECT_EQ(second.lapTimeIndex, 1);
  EXPECT_EQ(second.sceneIndex, 5);
  EXPECT_EQ(second.sceneName, "MG");
}

TEST(TrackList, DamagedListsAreRefusedWithTheFaultAndItsPlace) {
  // This holds the fields that follow the key and closes the scene but not the track, so each case
  // that uses it adds the last brace itself.
  const std::string ok = R"("price": 0, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"})";
  // The three duplicate cases each repeat just one of key, lapTimeIndex and scene index, so no
  // other rule can cause the refusal. The price 4294967296 is 2 to the power 32: cut to 32 bits it
  // would become 0 and pass, so the range has to be checked on the wide value.
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {"not json", "tracks.json: not valid JSON"},
      {R"({"tracks": []})", "tracks.json: tracks: expected a non-empty array"},
      {R"({"tracks": [{"key": "", )" + ok + "}]}", "tracks[0].key: expected a non-empty string"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "barueri", "price": 0, "lapTimeIndex": 1,
          "scene": {"index": 3, "name": "B"}}]})",
       "tracks[1]: track \"barueri\" listed twice"},
      {R"({"tracks": [{"key": "barueri", "price": -5, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"}}]})",
       "tracks[0].price: must be between 0 and 100000000"},
      {R"({"tracks": [{"key": "barueri", "price": 4294967296, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"}}]})",
       "tracks[0].price: must be between 0 and 100000000"},
      {R"({"tracks": [{"key": "barueri", "price": 0, "lapTimeIndex": 2000000000, "scene": {"index": 2, "name": "A"}}]})",
       "tracks[0].lapTimeIndex: must be between 0 and 999"},
      {R"({"tracks": [{"key": "barueri", "price": 0, "lapTimeIndex": 0, "scene": {"index": 99999, "name": "A"}}]})",
       "tracks[0].scene.index: must be between 0 and 999"},
      {R"({"tracks": [{"key": "barueri", "price": 1.5, "lapTimeIndex": 0, "scene": {"index": 2, "name": "A"}}]})",
       "tracks[0].price: expected an integer"},
      {R"({"tracks": [{"key": "barueri", "price": 0, "lapTimeIndex": 0}]})", "tracks[0].scene: missing"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "registro", "price": 0, "lapTimeIndex": 0,
          "scene": {"index": 3, "name": "B"}}]})",
       "lapTimeIndex 0 used twice"},
      {R"({"tracks": [{"key": "barueri", )" + ok + R"(}, {"key": "registro", "price": 0, "lapTimeIndex": 1,
          "scene": {"index": 2, "name": "B"}}]})",
       "scene index 2 used twice"},
  };
  for (const auto& c : cases) {
    const auto list = TrackList::Parse(c.text, "tracks.json");
    EXPECT_FALSE(list.ok()) << c.text;
    EXPECT_NE(list.error().find(c.fault), std::string::npos) << list.error();
  }
}

// Every screen that shows tracks asks for the game's list; the file is read
// once for each engine, so a menu, its panels and the race scenes cannot
// disagree about it even if the file changes under a running game.
class ShippedTrackList : public testing::Test {
 protected:
  // The old value is copied into a string before setenv, which may invalidate the pointer getenv
  // returned.
  void SetUp() override {
    if (const char* value = std::getenv("AUTODROMO_DATA_DIR")) saved_ = value;
    std::filesystem::create_directories(dir_);
    ::setenv("AUTODROMO_DATA_DIR", dir_.c_str(), 1);
  }
  // An empty saved_ means the variable was not set before the test, so it is removed again and not
  // left as an empty string.
  void TearDown() override {
    if (saved_) {
      ::setenv("AUTODROMO_DATA_DIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("AUTODROMO_DATA_DIR");
    }
    std::filesystem::remove_all(dir_);
  }
  // Replaces the file with a valid list of the given length. For 2 it holds t0 and t1 with lap
  // time indexes 0 and 1 and scene indexes 2 and 3, so nothing is used twice. The stream closes on
  // return, so the text is on disk before the next read.
  void write(int tracks) {
    std::ofstream out(dir_ / "tracks.json");
    out << R"({"tracks": [)";
    for (int i = 0; i < tracks; ++i) {
      out << (i > 0 ? "," : "") << R"({"key": "t)" << i << R"(", "price": 0, "lapTimeIndex": )" << i
          << R"(, "scene": {"index": )" << i + 2 << R"(, "name": "T)" << i << R"("}})";
    }
    out << "]}";
  }

  std::filesystem::path dir_ = TestFolder("autodromo-track-list");
  std::optional<std::string> saved_;
};

TEST_F(ShippedTrackList, IsReadOnceForEachEngine) {
  write(2);
  {
    engine::Engine first{engine::EngineOptions{.persistentPrefs = false}};
    ASSERT_TRUE(TrackList::Shipped().ok());
    EXPECT_EQ(TrackList::Shipped().value->tracks().size(), 2U);
    // The file now holds three tracks, yet the running engine must still answer with two.
    write(3);
    EXPECT_EQ(TrackList::Shipped().value->tracks().size(), 2U) << "read again within one engine";
  }
  // The first engine ended with the block above, so the two never run at the same time.
  engine::Engine second{engine::EngineOptions{.persistentPrefs = false}};
  EXPECT_EQ(TrackList::Shipped().value->tracks().size(), 3U) << "a new engine reads the file anew";
}

TEST_F(ShippedTrackList, ADamagedFileIsLoggedOnceAndGivesNoList) {
  std::ofstream(dir_ / "tracks.json") << R"({"tracks": [{"key": "x"}]})";
  engine::Engine running{engine::EngineOptions{.persistentPrefs = false}};
  // Cleared after the engine is built, so the count below covers just the two calls to Shipped.
  engine::Log::Clear();
  EXPECT_FALSE(TrackList::Shipped().ok());
  EXPECT_FALSE(TrackList::Shipped().ok());
  int logged = 0;
  for (const auto& line : engine::Log::Lines())
    logged += line.message.find("tracks[0].price: missing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1);
}

}  // namespace
