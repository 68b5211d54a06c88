#include <gtest/gtest.h>

#include "racing/LapTimeRules.h"

namespace {

TEST(LapTimeRules, FinishRewardByLapsAndLayout) {
  const struct {
    int voltas;
    int layoutOfThree;  // paid on layouts 1..3
    int singleLayout;   // paid on layout 0
  } table[] = {
      {1, 500, 850},   {2, 1000, 1700}, {3, 1600, 2650}, {4, 2200, 3600}, {5, 2800, 4550},
      {6, 3400, 5500}, {7, 4000, 6450}, {8, 4600, 7400}, {9, 5300, 8450}, {10, 6000, 9500},
      {0, 0, 0},       {11, 0, 0},      {-1, 0, 0},
  };
  for (const auto& row : table) {
    for (int layout = 1; layout <= 3; ++layout) {
      EXPECT_EQ(LapTimeRules::finishReward(row.voltas, layout), row.layoutOfThree) << row.voltas << " laps";
    }
    EXPECT_EQ(LapTimeRules::finishReward(row.voltas, 0), row.singleLayout) << row.voltas << " laps";
  }
}

TEST(LapTimeRules, LapsFoldIntoTheRaceBestMinutesFirst) {
  const struct {
    int m;
    float s;
    int bestM;
    float bestS;
    int expectM;
    float expectS;
  } cases[] = {
      {1, 5.0F, 0, 0.0F, 1, 5.0F},     // no best yet: the lap is the best
      {0, 59.0F, 1, 5.0F, 0, 59.0F},   // 0:59 beats 1:05
      {1, 5.0F, 0, 59.0F, 0, 59.0F},   // 1:05 does not beat 0:59
      {1, 3.0F, 1, 5.0F, 1, 3.0F},     // same minute, fewer seconds
      {1, 7.0F, 1, 5.0F, 1, 5.0F},     // same minute, more seconds
      {0, 30.0F, 1, 30.0F, 0, 30.0F},  // equal seconds, fewer minutes: only the minutes change
      {2, 1.0F, 1, 40.0F, 1, 40.0F},   // fewer seconds but more minutes
      {1, 5.0F, 1, 5.0F, 1, 5.0F},     // a tie changes nothing
  };
  for (const auto& c : cases) {
    int bestM = c.bestM;
    float bestS = c.bestS;
    LapTimeRules::foldIntoRaceBest(c.m, c.s, bestM, bestS);
    EXPECT_EQ(bestM, c.expectM) << c.m << ":" << c.s << " into " << c.bestM << ":" << c.bestS;
    EXPECT_EQ(bestS, c.expectS) << c.m << ":" << c.s << " into " << c.bestM << ":" << c.bestS;
  }
}

TEST(LapTimeRules, StoredBestIsReplacedOnlyByABetterNonZeroTime) {
  using W = LapTimeRules::StoredBestWrite;
  const struct {
    int raceM;
    float raceS;
    int storedM;
    float storedS;
    W expected;
  } cases[] = {
      {0, 59.0F, 1, 5.0F, {true, true}},     // stored 1:05, race 0:59: both halves
      {1, 5.0F, 0, 59.0F, {false, false}},   // stored 0:59, race 1:05: nothing
      {1, 5.0F, 99, 99.0F, {true, true}},    // nothing stored yet
      {1, 3.0F, 1, 5.0F, {false, true}},     // same minute, better seconds
      {1, 7.0F, 1, 5.0F, {false, false}},    // same minute, worse seconds
      {1, 40.0F, 2, 30.0F, {true, true}},    // fewer minutes, more seconds
      {0, 30.0F, 1, 30.0F, {true, false}},   // fewer minutes, equal seconds
      {2, 10.0F, 1, 30.0F, {false, false}},  // more minutes
      {1, 0.0F, 99, 99.0F, {false, false}},  // seconds exactly 0 are never stored
      {0, 0.0F, 99, 99.0F, {false, false}},  // a race without a valid lap
      {0, 0.0F, 1, 5.0F, {false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LapTimeRules::storedBestWrite(c.raceM, c.raceS, c.storedM, c.storedS), c.expected)
        << c.raceM << ":" << c.raceS << " against stored " << c.storedM << ":" << c.storedS;
  }
}

TEST(LapTimeRules, FullMinutesCarryTheRemainder) {
  const struct {
    int minutes;
    float seconds;
    int expectMinutes;
    float expectSeconds;
  } cases[] = {
      {0, 59.99F, 0, 59.99F}, {0, 60.0F, 1, 0.0F}, {0, 60.25F, 1, 0.25F}, {1, 60.5F, 2, 0.5F}, {0, 125.0F, 2, 5.0F},
  };
  for (const auto& c : cases) {
    int minutes = c.minutes;
    float seconds = c.seconds;
    LapTimeRules::carryMinutes(minutes, seconds);
    EXPECT_EQ(minutes, c.expectMinutes) << c.seconds;
    EXPECT_FLOAT_EQ(seconds, c.expectSeconds) << c.seconds;
  }
}

}  // namespace
