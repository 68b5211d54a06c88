#pragma once
// The lap timer's arithmetic, apart from the scene: the finish reward, how a
// lap folds into the race best, which halves of the stored personal best a
// race best replaces, and the lap clock's minute carry.
//
// Times are kept as a minutes-and-seconds pair (0 <= seconds < 60), compared
// minutes first. A pair of 0:00 means "no lap yet".

#include <array>

class LapTimeRules {
 public:
  static constexpr int kMaxVoltas = 10;
  static constexpr float kSecondsPerMinute = 60.0F;

  // Coins paid at the finish of a race of `voltas` laps on layout `idTracado`;
  // single-layout circuits (layout 0) pay more. Nothing outside 1..10 laps.
  [[nodiscard]] static int finishReward(int voltas, int idTracado);

  // Folds a valid lap (m, s) into the race best (bestM, bestS). A race best
  // of 0:00 takes the lap as it is.
  static void foldIntoRaceBest(int m, float s, int& bestM, float& bestS);

  // Which halves of the stored personal best (storedM, storedS) the race best
  // (raceM, raceS) replaces. A race best whose seconds are exactly 0 is never
  // stored: 0 is what a race without a valid lap leaves.
  struct StoredBestWrite {
    bool minutes = false;
    bool seconds = false;
    friend constexpr bool operator==(StoredBestWrite, StoredBestWrite) = default;
  };
  [[nodiscard]] static StoredBestWrite storedBestWrite(int raceM, float raceS, int storedM, float storedS);

  // Moves every full minute of `seconds` into `minutes`, keeping what ran past
  // it, so a lap's time is never shorter than it was driven.
  static void carryMinutes(int& minutes, float& seconds);

 private:
  // Coins for 1..10 laps on a layout of a three-layout circuit, and on a
  // single-layout circuit.
  static constexpr std::array<int, kMaxVoltas> kRewardOfLayout{500,  1000, 1600, 2200, 2800,
                                                               3400, 4000, 4600, 5300, 6000};
  static constexpr std::array<int, kMaxVoltas> kRewardSingleLayout{850,  1700, 2650, 3600, 4550,
                                                                   5500, 6450, 7400, 8450, 9500};
};
