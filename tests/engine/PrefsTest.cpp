/*
 * Checks the preference store twice over: as a typed key-value map in memory, and as a JSON file
 * that has to survive damage, failed writes and sudden death of the process. The file cases set
 * values and save them, then build a second store on the same folder to see what really reached
 * the disk. What a load or save reports is read from the process-wide log, so the log has to be
 * emptied before a case that looks at it. Each file case works in a folder of its own, and several
 * put something unusual at the file's or the temporary file's name first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Comparing bits tells 0.0 from -0.0, which == takes as equal, and lets a round trip be checked
// with no tolerance.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string, so
// callers that care check for existence separately.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The length is passed on explicitly, so bytes after an embedded NUL are written too.
void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Only the start of the name is matched, since what follows it differs from copy to copy. The
// order is that of the directory listing, which is unspecified.
std::vector<fs::path> damagedCopies(const fs::path& directory) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with("prefs.json.damaged-")) found.push_back(entry.path());
  }
  return found;
}

// A fresh directory per test: ctest runs the cases in parallel processes.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel processes apart and the counter keeps tests within one process
    // apart. The folder is still removed first, because ids are reused and an earlier run may have
    // left one.
    static int counter = 0;
    dir_ =
        fs::temp_directory_path() / ("autodromo-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Log::Clear();
  }
  void TearDown() override {
    std::error_code ignored;
    // One test takes away write permission on the folder, and without it the contents could not be
    // deleted. The error codes are ignored so that cleaning up never throws.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
    engine::Log::Clear();
  }
  [[nodiscard]] fs::path file() const { return dir_ / "prefs.json"; }

  fs::path dir_;
};

TEST(Prefs, ReadsOfTheWrongTypeGiveTheDefault) {
  engine::Prefs prefs;
  prefs.SetInt("i", 42);
  prefs.SetFloat("f", 0.5f);
  prefs.SetString("s", "texto");
  EXPECT_EQ(prefs.GetInt("i"), 42);
  EXPECT_EQ(prefs.GetFloat("f"), 0.5f);
  EXPECT_EQ(prefs.GetString("s"), "texto");

  // Nothing is converted between types: the Int 42 read as a Float gives the default 0, not 42.
  EXPECT_EQ(prefs.GetInt("f"), 0);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i"), 0.0f);
  EXPECT_EQ(prefs.GetFloat("s", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("i"), "");
  EXPECT_EQ(prefs.GetString("f", "def"), "def");
  EXPECT_EQ(prefs.GetInt("missing", 3000), 3000);
  // The key here is three bytes long, "s", NUL and "x". A lookup that stopped at the NUL would
  // find "s" and return its text.
  EXPECT_EQ(prefs.GetString(std::string_view("s\0x", 3), "none"), "none");

  EXPECT_EQ(prefs.GetType("i"), engine::PrefType::Int);
  EXPECT_EQ(prefs.GetType("f"), engine::PrefType::Float);
  EXPECT_EQ(prefs.GetType("s"), engine::PrefType::String);
  EXPECT_EQ(prefs.GetType("missing"), std::nullopt);
}

TEST(Prefs, ASetReplacesTheValueAndItsType) {
  engine::Prefs prefs;
  prefs.SetInt("k", 1);
  prefs.SetString("k", "now a string");
  EXPECT_EQ(prefs.GetType("k"), engine::PrefType::String);
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  prefs.SetFloat("k", 1.25f);
  EXPECT_EQ(prefs.GetFloat("k"), 1.25f);
  EXPECT_EQ(prefs.GetString("k", "x"), "x");
  prefs.SetInt("k", 7);
  EXPECT_EQ(prefs.GetInt("k"), 7);
  // One entry remains after four sets, so a key holds one value of one type and not one value per
  // type.
  EXPECT_EQ(prefs.Count(), 1u);
}

TEST(Prefs, HasDeleteAndDeleteAll) {
  engine::Prefs prefs;
  EXPECT_FALSE(prefs.HasKey("a"));
  prefs.SetInt("a", 1);
  prefs.SetString("b", "");
  EXPECT_TRUE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteKey("a");
  // Deleting a key that is not there is allowed and changes nothing.
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 9), 9);
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.SetInt("c", 3);
  prefs.DeleteAll();
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
}

TEST(Prefs, KeysAreSortedAndFilteredByPrefix) {
  engine::Prefs prefs;
  for (const char* key : {"Gol_Peso", "Fusca", "Gol_FinalRatio", "Gol", "quality", "Golf"}) prefs.SetInt(key, 1);
  // Keys come in byte order: capitals sort before small letters, and "_" (0x5F) before "f" (0x66),
  // which puts "Gol_Peso" ahead of "Golf".
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"Fusca", "Gol", "Gol_FinalRatio", "Gol_Peso", "Golf", "quality"}));
  // The underscore is part of the prefix, so "Gol" and "Golf" stay out.
  EXPECT_EQ(prefs.Keys("Gol_"), (std::vector<std::string>{"Gol_FinalRatio", "Gol_Peso"}));
  EXPECT_TRUE(prefs.Keys("zzz").empty());
}

TEST(Prefs, OnlyAChangeMakesTheStoreDirty) {
  engine::Prefs prefs;
  EXPECT_FALSE(prefs.dirty());
  prefs.SetInt("a", 1);
  prefs.SetFloat("f", 0.0f);
  prefs.SetString("s", "x");
  EXPECT_TRUE(prefs.dirty());
  // This store was given no folder, and saving it still succeeds and clears the dirty mark.
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.dirty());

  // Setting a key to the value it already holds, or deleting a missing one, is no change.
  prefs.SetInt("a", 1);
  prefs.SetFloat("f", 0.0f);
  prefs.SetString("s", "x");
  prefs.DeleteKey("missing");
  EXPECT_FALSE(prefs.dirty());

  // The cases run in order on one store, each starting from what the last one left: "delete"
  // removes the key that "new key" made. Negative zero counts as a change because its bits differ
  // from those of 0.0.
  const struct {
    const char* what;
    std::function<void(engine::Prefs&)> change;
  } changes[] = {
      {"new value", [](engine::Prefs& p) { p.SetInt("a", 2); }},
      {"new type", [](engine::Prefs& p) { p.SetFloat("a", 2.0f); }},
      {"negative zero", [](engine::Prefs& p) { p.SetFloat("f", -0.0f); }},
      {"new string", [](engine::Prefs& p) { p.SetString("s", "y"); }},
      {"new key", [](engine::Prefs& p) { p.SetString("t", ""); }},
      {"delete", [](engine::Prefs& p) { p.DeleteKey("t"); }},
      {"delete all", [](engine::Prefs& p) { p.DeleteAll(); }},
  };
  for (const auto& c : changes) {
    c.change(prefs);
    EXPECT_TRUE(prefs.dirty()) << c.what;
    EXPECT_TRUE(prefs.Save());
  }
  // The store is empty already after the last case, so deleting everything again changes nothing.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.dirty());
}

// Random sets and deletes on a few hundred keys, checked against a plain map
// after every step: growth, probe runs, deletes in the middle of runs and the
// last entry moving into a gap all happen many times over.
TEST(Prefs, BehavesLikeAMapUnderRandomChanges) {
  using Model = std::map<std::string, std::variant<int, float, std::string>>;
  engine::Prefs prefs;
  Model model;
  // The fixed seed makes a failure repeat at the same step on each run.
  std::mt19937 random(99);
  const auto keyAt = [](unsigned n) { return "k" + std::to_string(n); };
  const auto agrees = [&](const std::string& key) {
    const auto found = model.find(key);
    // A key the model does not have must be missing by both ways of asking.
    if (found == model.end()) return !prefs.HasKey(key) && !prefs.GetType(key);
    switch (found->second.index()) {
      case 0:
        return prefs.GetInt(key, -1) == std::get<int>(found->second);
      case 1:
        return bits(prefs.GetFloat(key, -1.0f)) == bits(std::get<float>(found->second));
      default:
        return prefs.GetString(key, "<none>") == std::get<std::string>(found->second);
    }
  };
  for (int step = 0; step < 40000; ++step) {
    // With only 400 keys over 40000 steps, each key is set, retyped and deleted many times.
    const std::string key = keyAt(random() % 400);
    // Of 100 draws, 40 set an Int, 15 a Float, 10 a String and 34 delete a key. The last one
    // empties the store when the step is a multiple of 7, which comes to roughly 57 times in the
    // whole run.
    const unsigned action = random() % 100;
    if (action < 40) {
      prefs.SetInt(key, static_cast<int>(random()));
      model[key] = prefs.GetInt(key);
    } else if (action < 55) {
      prefs.SetFloat(key, static_cast<float>(random() % 1000) * 0.1f);
      model[key] = prefs.GetFloat(key);
    } else if (action < 65) {
      prefs.SetString(key, std::string(random() % 30, 'v'));
      model[key] = prefs.GetString(key);
    } else if (action < 99) {
      prefs.DeleteKey(key);
      model.erase(key);
    } else if (step % 7 == 0) {
      prefs.DeleteAll();
      model.clear();
    }
    ASSERT_EQ(prefs.Count(), model.size()) << "step " << step;
    ASSERT_TRUE(agrees(key)) << key << " at step " << step;
    if (step % 1000 == 0) {
      // The check after each step covers only the key just touched. This sweep over all 400 finds
      // a change that harmed some other entry.
      for (unsigned n = 0; n < 400; ++n) ASSERT_TRUE(agrees(keyAt(n))) << keyAt(n) << " at step " << step;
    }
  }
  std::vector<std::string> keys;
  for (const auto& [key, value] : model) keys.push_back(key);
  // std::map iterates in sorted order, so its keys can be compared directly with Keys().
  EXPECT_EQ(prefs.Keys(), keys);
}

TEST_F(PrefsFile, RoundTripsEveryValueThroughTheFile) {
  const std::vector<std::pair<std::string, float>> floats = {
      {"zero", 0.0f},
      {"negativeZero", -0.0f},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"whole", 2.0f},
      {"max", std::numeric_limits<float>::max()},
      {"lowest", std::numeric_limits<float>::lowest()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"nasty", 7.038531e-26f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"-inf", -std::numeric_limits<float>::infinity()},
  };
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"quotes", R"(say "olá" \ back\slash)"},
      {"lines", "one\ntwo\r\nthree\t"},
      {"unicode", "São Paulo — ção 🏁 日本"},
      {"control", std::string("a\0b\x01\x7f", 5)},
      {"empty", ""},
      {"key with \"quotes\"\nand a newline", "value"},
      {"chave çñ 🏎", "unicode key"},
      {"", "empty key"},
  };
  {
    engine::Prefs prefs(dir_);
    prefs.SetInt("QtdDinheiro", 3000);
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    // The prefix keeps these keys apart from the Int keys, which also use the name "max".
    for (const auto& [key, value] : floats) prefs.SetFloat("f:" + key, value);
    // NaN stays out of the table because it is checked with isnan; its exact bits are not required
    // to survive.
    prefs.SetFloat("f:nan", std::numeric_limits<float>::quiet_NaN());
    for (const auto& [key, value] : strings) prefs.SetString(key, value);
    ASSERT_TRUE(prefs.Save());
  }
  // The file is plain JSON any reader takes.
  ASSERT_TRUE(nlohmann::json::accept(readFile(file())));

  engine::Prefs loaded(dir_);
  // That is 3 Ints, 11 Floats from the table, the NaN and 8 Strings: 23 entries. A key that
  // clashed with another or got lost would change the count.
  EXPECT_EQ(loaded.Count(), 3 + floats.size() + 1 + strings.size());
  EXPECT_EQ(loaded.GetInt("QtdDinheiro"), 3000);
  EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<int>::max());
  for (const auto& [key, value] : floats) {
    EXPECT_EQ(loaded.GetType("f:" + key), engine::PrefType::Float) << key;
    EXPECT_EQ(bits(loaded.GetFloat("f:" + key)), bits(value)) << key;
  }
  EXPECT_TRUE(std::isnan(loaded.GetFloat("f:nan")));
  for (const auto& [key, value] : strings) EXPECT_EQ(loaded.GetString(key, "<missing>"), value) << key;
  // 2.0 has no fraction, yet it must come back as a Float and not turn into an Int.
  EXPECT_EQ(loaded.GetType("f:whole"), engine::PrefType::Float);
  EXPECT_FALSE(loaded.dirty());
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// A save formats only the entries changed since the one before: every kind
// of change between saves must still reach the file.
TEST_F(PrefsFile, EachSaveWritesEveryChangeSinceTheLast) {
  // Order matters here: each case changes the store the previous one left, so "the deleted key
  // back" needs the delete before it.
  const struct {
    const char* what;
    void (*change)(engine::Prefs&);
  } changes[] = {
      {"a new value of the same type", [](engine::Prefs& p) { p.SetInt("money", 5); }},
      {"a float", [](engine::Prefs& p) { p.SetFloat("volume", 0.25F); }},
      {"another type", [](engine::Prefs& p) { p.SetString("money", "lots"); }},
      {"back to a number", [](engine::Prefs& p) { p.SetInt("money", 7); }},
      {"a key deleted, the last one moving into its place", [](engine::Prefs& p) { p.DeleteKey("car"); }},
      {"the deleted key back", [](engine::Prefs& p) { p.SetString("car", "Gol"); }},
      {"everything deleted and one key set",
       [](engine::Prefs& p) {
         p.DeleteAll();
         p.SetInt("money", 1);
       }},
  };
  // One store lives through all the saves. A new store per case would start without anything kept
  // from an earlier save and would miss entries left stale.
  engine::Prefs prefs(dir_);
  prefs.SetInt("money", 3000);
  prefs.SetString("car", "Uno");
  prefs.SetFloat("volume", 1.0F);
  prefs.SetInt("last", 9);
  ASSERT_TRUE(prefs.Save());
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change(prefs);
    ASSERT_TRUE(prefs.Save());
    const engine::Prefs loaded(dir_);
    EXPECT_EQ(loaded.Keys(), prefs.Keys());
    for (const std::string& key : prefs.Keys()) {
      // Each key is read through every getter. A getter of the wrong type returns its default on
      // both sides, so the loop need not know which type the key has.
      EXPECT_EQ(loaded.GetType(key), prefs.GetType(key)) << key;
      EXPECT_EQ(loaded.GetString(key, "?"), prefs.GetString(key, "?")) << key;
      EXPECT_EQ(loaded.GetInt(key, -1), prefs.GetInt(key, -1)) << key;
      EXPECT_EQ(bits(loaded.GetFloat(key, -1)), bits(prefs.GetFloat(key, -1))) << key;
    }
  }
}

TEST_F(PrefsFile, AMissingFileIsAFreshStartWithoutWarning) {
  // Neither folder level exists, and building the store alone must not complain about that.
  engine::Prefs prefs(dir_ / "not" / "yet");
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_TRUE(engine::Log::Lines().empty());
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());  // creates the directories
  EXPECT_EQ(engine::Prefs(dir_ / "not" / "yet").GetInt("a"), 1);
}

TEST_F(PrefsFile, ASaveWithoutChangesWritesNothing) {
  engine::Prefs prefs(dir_);
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  // The file is removed behind the store's back. Save goes by the store's own changes and not by
  // the disk, so it succeeds and the file stays away until the next real change.
  fs::remove(file());
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file()));
  prefs.SetInt("a", 2);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(engine::Prefs(dir_).GetInt("a"), 2);
}

TEST_F(PrefsFile, LoadReplacesTheWorkingCopyAndDropsALeftoverTemporaryFile) {
  engine::Prefs prefs(dir_);
  prefs.SetInt("saved", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("unsaved", 2);
  // This is the kind of half-written file an interrupted save leaves. Loading must ignore its
  // content and remove it.
  writeFile(dir_ / "prefs.json.tmp", "{\"half\":");
  EXPECT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.GetInt("saved"), 1);
  EXPECT_FALSE(prefs.HasKey("unsaved"));
  EXPECT_FALSE(prefs.dirty());
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

TEST_F(PrefsFile, ADamagedFileIsKeptAsideAndTheStoreStartsFresh) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\x00\x00 garbage", 18)},
      {"empty", ""},
      {"truncated", "{\"version\":1,\n\"int\":{\n\"QtdDinheiro\":30"},
      {"not an object", "[1,2,3]"},
      {"no version", R"({"int":{"a":1}})"},
      {"unknown version", R"({"version":99,"int":{"a":1}})"},
      {"section not an object", R"({"version":1,"int":[1]})"},
      {"string in int", R"({"version":1,"int":{"a":"1"}})"},
      {"fraction in int", R"({"version":1,"int":{"a":1.5}})"},
      {"int out of range", R"({"version":1,"int":{"a":2147483648}})"},
      {"object in float", R"({"version":1,"float":{"a":{}}})"},
      {"word in float", R"({"version":1,"float":{"a":"fast"}})"},
      {"number in string", R"({"version":1,"string":{"a":5}})"},
      {"null in string", R"({"version":1,"string":{"a":null}})"},
      {"key in two sections", R"({"version":1,"int":{"a":1},"string":{"a":"x"}})"},
      {"key twice in a section", R"({"version":1,"int":{"a":1,"b":2,"a":3}})"},
      {"raw form of plain text", R"({"version":2,"int":{"\u00004b":1}})"},
      {"raw form in upper case", R"({"version":2,"int":{"\u00004BFF":1}})"},
      {"raw form of odd length", R"({"version":2,"string":{"a":"\u00004bf"}})"},
      {"raw form and plain spelling", R"({"version":2,"int":{"\u0000ff":1},"string":{"\u0000ff":"x"}})"},
      {"invalid UTF-8", "{\"version\":1,\"string\":{\"a\":\"\xff\"}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    // Copies from the case before are removed, so that the count of one below belongs to this
    // case.
    for (const fs::path& old : damagedCopies(dir_)) fs::remove(old);
    writeFile(file(), c.bytes);

    engine::Prefs prefs(dir_);
    EXPECT_EQ(prefs.Count(), 0u);
    EXPECT_TRUE(engine::Log::Contains("damaged", engine::LogLevel::Warning));
    EXPECT_FALSE(fs::exists(file()));
    const std::vector<fs::path> aside = damagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    // The copy must hold the bad bytes unchanged, so that nothing the player had is lost.
    EXPECT_EQ(readFile(aside[0]), c.bytes);

    // The game goes on: the next save writes a good file beside the kept copy.
    prefs.SetInt("QtdDinheiro", 3000);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(engine::Prefs(dir_).GetInt("QtdDinheiro"), 3000);
    EXPECT_EQ(damagedCopies(dir_).size(), 1u);
    fs::remove(file());
  }
}

TEST_F(PrefsFile, TwoDamagedFilesInTheSameSecondAreBothKept) {
  // Both files are damaged within moments of each other, so a copy name built from the time in
  // seconds alone would let the second overwrite the first.
  writeFile(file(), "first");
  { engine::Prefs prefs(dir_); }
  writeFile(file(), "second");
  { engine::Prefs prefs(dir_); }
  std::vector<std::string> kept;
  for (const fs::path& path : damagedCopies(dir_)) kept.push_back(readFile(path));
  // The directory listing has no fixed order, so the contents are sorted before comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PrefsFile, AnUnreadableFileIsKeptAside) {
  // A folder stands where the file should be. It cannot be read as a file even by root, so the
  // case works under any user.
  fs::create_directories(file() / "inside");
  engine::Prefs prefs(dir_);
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_TRUE(engine::Log::Contains("damaged", engine::LogLevel::Warning));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(damagedCopies(dir_).size(), 1u);
}

TEST_F(PrefsFile, AFailedSaveKeepsTheValuesAndWhatStandsThere) {
  engine::Prefs prefs(dir_);
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());

  // The rename cannot replace a folder that holds something: even root fails there.
  fs::remove(file());
  fs::create_directories(file() / "inside");
  prefs.SetInt("a", 2);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(engine::Log::Contains("not saved", engine::LogLevel::Error));
  // A failed save must leave the values and the dirty mark alone. The later Save has no new change
  // to go by, and the mark is what makes it write.
  EXPECT_EQ(prefs.GetInt("a"), 2);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_TRUE(fs::exists(file() / "inside"));
  // The temporary file is removed on failure as well.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));

  fs::remove_all(file());
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(engine::Prefs(dir_).GetInt("a"), 2);
}

// Whatever stands at the temporary file's name, the save is written inside the
// save folder, as a regular file, and nothing the name points at is made.
TEST_F(PrefsFile, WhatStandsAtTheTemporaryNameNeitherRedirectsNorBlocksTheSave) {
  const fs::path outside = dir_ / "elsewhere";
  fs::create_directories(outside);
  const struct {
    const char* what;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"a dangling link", [&](const fs::path& temp) { fs::create_symlink(outside / "planted", temp); }},
      {"a link to a file",
       [&](const fs::path& temp) {
         writeFile(outside / "victim", "keep me");
         fs::create_symlink(outside / "victim", temp);
       }},
      {"a directory", [](const fs::path& temp) { fs::create_directories(temp / "inside"); }},
      {"a stale file", [](const fs::path& temp) { writeFile(temp, "{\"half\":"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    engine::Prefs prefs(dir_);
    // Planted after the store has loaded, since loading clears a leftover temporary file. This way
    // it is the save that meets the obstacle.
    c.plant(dir_ / "prefs.json.tmp");
    prefs.SetString("nome", c.what);
    ASSERT_TRUE(prefs.Save());
    struct stat info {};
    // lstat looks at the name itself, where stat would follow a link and report a regular file
    // behind it.
    ASSERT_EQ(::lstat(file().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "prefs.json must not become a link";
    // The dangling link points here, so this file would exist if the save had written through the
    // link.
    EXPECT_FALSE(fs::exists(outside / "planted"));
    if (fs::exists(outside / "victim")) {
      EXPECT_EQ(readFile(outside / "victim"), "keep me");
    }
    EXPECT_EQ(engine::Prefs(dir_).GetString("nome"), c.what);
    // remove_all copes with the folder case and, for a link, removes the link and not its target.
    // Removing the missing "victim" next is no error.
    fs::remove_all(dir_ / "prefs.json.tmp");
    fs::remove(outside / "victim");
  }
}

TEST_F(PrefsFile, AFileTooBigForAnySaveIsKeptAsideWithoutBeingRead) {
  { std::ofstream create(file()); }
  // A sparse terabyte: reserving room for it alone would fail.
  if (::truncate(file().c_str(), std::int64_t{1} << 40) != 0) GTEST_SKIP() << "no sparse files here";
  // The file claims 2^40 bytes. Its size has to be judged before any memory is reserved for the
  // content.
  engine::Prefs prefs(dir_);
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_TRUE(engine::Log::Contains("more than any save", engine::LogLevel::Warning));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(damagedCopies(dir_).size(), 1u);
}

TEST_F(PrefsFile, AFifoInPlaceOfTheFileIsKeptAsideWithoutWaiting) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer appears. Loading runs on another
  // thread so that such a wait ends as a failure after ten seconds and does not hang the test.
  auto loading = std::async(std::launch::async, [&] { return engine::Prefs(dir_).Count(); });
  if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Lets the stuck open go on (a writer appears and leaves) so the test can end.
    const int writer = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when no reader is waiting, so there may be no
    // descriptor to close.
    if (writer >= 0) ::close(writer);
    // The loading thread uses this test's folder, so it has to finish before the test returns.
    loading.wait();
    FAIL() << "loading waited on the FIFO";
  }
  EXPECT_EQ(loading.get(), 0u);
  EXPECT_TRUE(engine::Log::Contains("not a regular file", engine::LogLevel::Warning));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(damagedCopies(dir_).size(), 1u);
}

TEST_F(PrefsFile, ASaveFolderThatIsAFileIsNotCalledDamaged) {
  writeFile(dir_ / "a-file", "x");
  engine::Prefs prefs(dir_ / "a-file");
  // Here the folder's own path is a file that may belong to something else. It gets an error in
  // the log and, as checked below, keeps its name and content.
  EXPECT_TRUE(engine::Log::Contains("is not a folder", engine::LogLevel::Error));
  EXPECT_FALSE(engine::Log::Contains("damaged", engine::LogLevel::Warning));
  EXPECT_EQ(readFile(dir_ / "a-file"), "x");
}

TEST_F(PrefsFile, ADirectoryThatCannotBeMadeFailsTheSave) {
  writeFile(dir_ / "a-file", "x");
  // A path below a plain file can never be created, so the save fails before it has anywhere to
  // write.
  engine::Prefs prefs(dir_ / "a-file" / "autodromo");
  prefs.SetString("nome", "Ana");
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(engine::Log::Contains("not saved", engine::LogLevel::Error));
  EXPECT_EQ(prefs.GetString("nome"), "Ana");
  EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsFile, AWriteProtectedDirectoryFailsTheSave) {
  // Permission bits do not stop root, so the save would succeed and the expectation would be
  // wrong.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  engine::Prefs prefs(dir_);
  // Read and execute remain, so the folder can still be listed and entered but nothing can be
  // created in it. TearDown gives the rights back.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

// The same failure that even root meets: the save folder's place is taken by
// a plain file, so no folder can be made there.
TEST_F(PrefsFile, ASaveFolderBlockedByAFileFailsTheSaveAndKeepsTheValues) {
  const fs::path blocker = dir_ / "blocker";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // store is built.
  std::ofstream(blocker) << "not a folder";
  engine::Prefs prefs(blocker / "autodromo");
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_TRUE(prefs.dirty()) << "the next save tries again";
}

// Keys and strings are bytes: whatever the game stores comes back equal, and
// two keys that differ only in bytes JSON cannot spell stay two keys.
TEST_F(PrefsFile, KeysAndStringsOfAnyBytesRoundTripExactly) {
  // The list mixes bytes that are not valid UTF-8 (a lone 0xff, an encoded surrogate, an overlong
  // form) with valid text and keys that begin with NUL, the mark of the raw form. "Jos\xe9" and
  // "Jos\xc3\xa9" are one name in two encodings and must stay two keys.
  const std::string keys[] = {
      "K\xff",
      "K\xfe",
      "Jos\xe9",
      std::string("\0lead", 5),
      std::string("\0", 1),
      std::string("a\0b", 3),
      "\xed\xa0\x80",
      "\xc0\xaf",
      "plain",
      "Jos\xc3\xa9",
      "\x1b[31m",
  };
  engine::Prefs prefs(dir_);
  prefs.SetInt("QtdDinheiro", 5000);
  int n = 0;
  for (const std::string& key : keys) {
    // Even positions hold Ints and odd ones Strings. The strings end in 0xff and NUL, so values
    // are tested with such bytes as well as keys. The check after loading must count in the same
    // way.
    if (n % 2 == 0) {
      prefs.SetInt(key, n);
    } else {
      prefs.SetString(key, key + "\xff" + std::string(1, '\0'));
    }
    ++n;
  }
  ASSERT_TRUE(prefs.Save());

  engine::Prefs loaded(dir_);
  EXPECT_FALSE(engine::Log::Contains("damaged", engine::LogLevel::Warning));
  EXPECT_EQ(loaded.GetInt("QtdDinheiro"), 5000);
  EXPECT_EQ(loaded.Keys(), prefs.Keys());
  n = 0;
  for (const std::string& key : keys) {
    if (n % 2 == 0) {
      EXPECT_EQ(loaded.GetType(key), engine::PrefType::Int) << n;
      EXPECT_EQ(loaded.GetInt(key, -1), n);
    } else {
      EXPECT_EQ(loaded.GetString(key), key + "\xff" + std::string(1, '\0')) << n;
    }
    ++n;
  }
}

TEST_F(PrefsFile, AStoreOfUtf8TextOnlyKeepsTheFirstFileVersion) {
  engine::Prefs prefs(dir_);
  prefs.SetString("nome", "Jos\xc3\xa9");
  // A store moves to version 2 only when some text needs the raw form: 0xc3 0xa9 is valid UTF-8, a
  // lone 0xe9 is not.
  EXPECT_TRUE(prefs.Serialize().starts_with("{\"version\":1,"));
  prefs.SetString("nome", "Jos\xe9");
  EXPECT_TRUE(prefs.Serialize().starts_with("{\"version\":2,"));
}

TEST_F(PrefsFile, AVersionOneFileReadsALeadingNulAsItIs) {
  writeFile(file(), R"({"version":1,"string":{"\u0000ff":"\u0000ff"}})");
  engine::Prefs prefs(dir_);
  // In version 1 the leading NUL has no special meaning, so the text is the three bytes NUL, "f",
  // "f". Read by the rules of version 2 it would be the single byte 0xff.
  EXPECT_EQ(prefs.GetString(std::string("\0ff", 3)), std::string("\0ff", 3));
}

// The value every key holds in the store written at `version`: each save
// changes every value and the file's length, so a file mixing two saves, or a
// cut one, cannot pass for a whole one.
void fillVersion(engine::Prefs& prefs, int version, int keys) {
  // This is an ordinary entry, not the format version of the file. For version 2 and i = 3 the
  // others are the Int 17, the Float 3.2 and five "x" followed by "3". The total is 3 × keys + 1
  // entries.
  prefs.SetInt("version", version);
  for (int i = 0; i < keys; ++i) {
    const std::string n = std::to_string(i);
    prefs.SetInt("int/" + n, version * 7 + i);
    prefs.SetFloat("float/" + n, static_cast<float>(version) * 0.1f + static_cast<float>(i));
    prefs.SetString("string/" + n, std::string(static_cast<std::size_t>((version + i) % 40), 'x') + n);
  }
}

::testing::AssertionResult isWholeVersion(const engine::Prefs& prefs, int keys) {
  // The version found in the store says what all other entries must be. Versions are positive, so
  // -1 can only mean that the entry is missing.
  const int version = prefs.GetInt("version", -1);
  if (version < 0) return ::testing::AssertionFailure() << "no version in a store of " << prefs.Count() << " keys";
  if (prefs.Count() != static_cast<std::size_t>(3 * keys + 1)) {
    return ::testing::AssertionFailure() << prefs.Count() << " keys at version " << version;
  }
  // The expected content is rebuilt in memory with the same function that wrote it, so the two
  // cannot drift apart.
  engine::Prefs expected;
  fillVersion(expected, version, keys);
  for (const std::string& key : expected.Keys()) {
    const bool same = expected.GetType(key) == prefs.GetType(key) && expected.GetInt(key) == prefs.GetInt(key) &&
                      bits(expected.GetFloat(key)) == bits(prefs.GetFloat(key)) &&
                      expected.GetString(key) == prefs.GetString(key);
    if (!same) return ::testing::AssertionFailure() << key << " differs at version " << version;
  }
  return ::testing::AssertionSuccess() << version;
}

TEST_F(PrefsFile, ASaveSurvivesTheProcessBeingKilledAtAnyMoment) {
  // 3000 keys make 9001 entries, so each save takes long enough for a kill to land in the middle
  // of it.
  constexpr int kKeys = 3000;
  constexpr int kRounds = 30;
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  int lastVersion = 0;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves new versions without pause; gives up by itself after a while
      // should the test die before killing it.
      engine::Prefs prefs(dir_);
      const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      // Round 0 starts at 100000, round 1 at 200000 and so on, so versions rise from round to
      // round. The comparison with lastVersion below depends on that.
      for (int version = (round + 1) * 100000; std::chrono::steady_clock::now() < stop; ++version) {
        fillVersion(prefs, version, kKeys);
        // _exit leaves at once, without running the test framework's code a second time in the
        // child. The parent sees an exit and not a signal, and fails the test.
        if (!prefs.Save()) ::_exit(2);
      }
      ::_exit(0);
    }
    // The first round waits for a first whole file; then kill at a random moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only the first round needs this wait; later rounds find the file the round before left.
    while (round == 0 && !fs::exists(file()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The wait is between 0 and just under 30 ms, so kills fall at different points of loading,
    // filling and saving.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    ::kill(child, SIGKILL);
    int status = 0;
    // Once waitpid returns the child is gone, so nothing writes to the folder while the parent
    // reads it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    engine::Log::Clear();
    engine::Prefs loaded(dir_);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    // An interrupted save may leave a temporary file, and loading must clear that without a word.
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front().message;
    ASSERT_TRUE(isWholeVersion(loaded, kKeys)) << "round " << round;
    // Equal is allowed: a child killed before its first save finished leaves the version of the
    // round before.
    EXPECT_GE(loaded.GetInt("version"), lastVersion);
    lastVersion = loaded.GetInt("version");
    EXPECT_TRUE(damagedCopies(dir_).empty());
  }
}

TEST(Prefs, TheDefaultDirectoryFollowsTheDataHome) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // The value is copied into a string because the pointer from getenv may no longer hold once
    // setenv changes the variable.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> xdg = saved("XDG_DATA_HOME");
  const std::optional<std::string> home = saved("HOME");

  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  ::setenv("HOME", "/home/ana", 1);
  EXPECT_EQ(engine::Prefs::DefaultDirectory(), fs::path("/data/home/autodromo"));
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  // A relative data home is passed over, and the folder is then built from HOME as if the variable
  // were not set.
  EXPECT_EQ(engine::Prefs::DefaultDirectory(), fs::path("/home/ana/.local/share/autodromo"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::Prefs::DefaultDirectory(), fs::path("/home/ana/.local/share/autodromo"));

  // No else is needed for this variable: the last case has just unset it, which is how it was
  // found if nothing was saved.
  if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  if (home) ::setenv("HOME", home->c_str(), 1);
}

}  // namespace
