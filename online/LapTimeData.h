#pragma once
// The cloud record of the best laps ("LapTimeData"), one entry per track by
// its indexMap; CloudSaveRules::LapTimeSlot says which class, start and
// layout each element of a track's arrays stands for.

#include <string>
#include <vector>

#include "engine/RecordJson.h"

struct LapTimeMaps {
  std::vector<std::string> BestMinutosTxtPF;
  std::vector<std::string> BestSegundosTxtPF;
  AUTODROMO_RECORD(LapTimeMaps, BestMinutosTxtPF, BestSegundosTxtPF);
};

struct LapTimeData {
  std::vector<LapTimeMaps> MapsLapTime;
  AUTODROMO_RECORD(LapTimeData, MapsLapTime);
};
