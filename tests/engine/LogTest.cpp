#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::testing {
namespace {

// Each case starts and ends with the process's own log empty and quiet, as
// it finds it when no test ran before.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    Log::Clear();
    Log::SetEchoToStderr(false);
  }
  static EngineOptions InMemory() { return EngineOptions{.persistentPrefs = false}; }
};

TEST_F(LogTest, WhatOneEngineWroteIsNotInTheNextOne) {
  {
    Engine first(InMemory());
    Log::Warning("from the first run");
    EXPECT_TRUE(Log::Contains("from the first run", LogLevel::Warning));
  }
  EXPECT_TRUE(Log::Lines().empty()) << "the process's own log got the engine's line";
  Engine second(InMemory());
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FALSE(Log::Contains("from the first run", LogLevel::Warning));
}

TEST_F(LogTest, WithoutAnEngineLinesGoToTheProcesssLogWhichNoEngineSees) {
  Log::Error("before any engine");
  ASSERT_EQ(Log::Lines().size(), 1U);
  EXPECT_EQ(Log::Lines()[0].message, "before any engine");
  {
    Engine engine(InMemory());
    EXPECT_TRUE(Log::Lines().empty());
    Log::Info("during the run");
  }
  ASSERT_EQ(Log::Lines().size(), 1U) << "the process's log is back once the engine is gone";
  EXPECT_EQ(Log::Lines()[0].message, "before any engine");
}

TEST_F(LogTest, AnEngineMadeInsideAnotherHasItsOwnLogUntilItEnds) {
  Engine outer(InMemory());
  Log::Info("outer 1");
  {
    Engine inner(InMemory());
    Log::Info("inner");
    ASSERT_EQ(Log::Lines().size(), 1U);
    EXPECT_EQ(Log::Lines()[0].message, "inner");
  }
  Log::Info("outer 2");
  ASSERT_EQ(Log::Lines().size(), 2U);
  EXPECT_EQ(Log::Lines()[0].message, "outer 1");
  EXPECT_EQ(Log::Lines()[1].message, "outer 2");
}

TEST_F(LogTest, TakeNewGivesEachLineOnceAndClearStartsOver) {
  Engine engine(InMemory());
  Log::Info("a");
  Log::Warning("b");
  EXPECT_EQ(Log::TakeNew().size(), 2U);
  EXPECT_TRUE(Log::TakeNew().empty());
  Log::Error("c");
  const std::vector<LogLine> fresh = Log::TakeNew();
  ASSERT_EQ(fresh.size(), 1U);
  EXPECT_EQ(fresh[0].message, "c");
  EXPECT_EQ(fresh[0].level, LogLevel::Error);
  EXPECT_EQ(Log::Lines().size(), 3U);

  Log::Clear();
  EXPECT_TRUE(Log::Lines().empty());
  Log::Info("d");
  ASSERT_EQ(Log::TakeNew().size(), 1U) << "a line after Clear is new";
}

// A program turns echo on at start-up, before its engine exists; its engine
// goes on echoing, and a test's engine stays quiet.
TEST_F(LogTest, ANewEnginesLogEchoesWhenTheLogBeforeItDid) {
  {
    Engine quiet(InMemory());
    EXPECT_FALSE(Log::Current().echoes());
  }
  Log::SetEchoToStderr(true);
  {
    Engine program(InMemory());
    EXPECT_TRUE(Log::Current().echoes());
    Log::SetEchoToStderr(false);
    Engine inner(InMemory());
    EXPECT_FALSE(Log::Current().echoes()) << "an inner engine follows the engine it was made in";
  }
  EXPECT_TRUE(Log::Current().echoes()) << "an engine's setting stays its own";
}

// The preference store reads its file while the engine is being made; what
// it finds wrong is this run's news, so it is in this engine's log.
TEST_F(LogTest, ADamagedSaveIsReportedInTheLogOfTheEngineThatReadIt) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("autodromo-log-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.json") << "{ not json";
  {
    Engine engine(EngineOptions{.saveDirectory = dir});
    EXPECT_TRUE(Log::Contains("damaged", LogLevel::Warning));
  }
  EXPECT_FALSE(Log::Contains("damaged", LogLevel::Warning));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
