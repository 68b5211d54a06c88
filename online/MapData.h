#pragma once
// The cloud record of the track unlocks ("MapData"), by the track's position
// in the track menu's catalogue.

#include <vector>

#include "engine/RecordJson.h"

struct MapData {
  std::vector<bool> isUnlockedMapPF;
  AUTODROMO_RECORD(MapData, isUnlockedMapPF);
};
