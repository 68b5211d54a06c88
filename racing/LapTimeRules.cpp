#include "racing/LapTimeRules.h"

int LapTimeRules::finishReward(int voltas, int idTracado) {
  if (voltas < 1 || voltas > kMaxVoltas) return 0;
  const auto index = static_cast<std::size_t>(voltas - 1);
  return idTracado == 0 ? kRewardSingleLayout[index] : kRewardOfLayout[index];
}

void LapTimeRules::foldIntoRaceBest(int m, float s, int& bestM, float& bestS) {
  if (bestM == 0 && bestS == 0) {
    bestM = m;
    bestS = s;
  }
  // The seconds follow whenever the pair improves; with equal seconds and
  // fewer minutes only the minutes change.
  if ((s < bestS && m <= bestM) || (s > bestS && m < bestM)) bestS = s;
  if (m < bestM) bestM = m;
}

LapTimeRules::StoredBestWrite LapTimeRules::storedBestWrite(int raceM, float raceS, int storedM, float storedS) {
  StoredBestWrite write;
  write.minutes = raceM < storedM && raceS != 0;
  // Both comparisons use the stored minutes as they were before this write.
  write.seconds = (raceS < storedS && raceS != 0 && raceM <= storedM) || (raceS > storedS && raceM < storedM);
  return write;
}

void LapTimeRules::carryMinutes(int& minutes, float& seconds) {
  while (seconds >= kSecondsPerMinute) {
    seconds -= kSecondsPerMinute;
    ++minutes;
  }
}
