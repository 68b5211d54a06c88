#pragma once
// Every test that plays the game's scenes starts, as the game does, with none
// of the race's process-wide values set, so what an earlier test chose, earned
// or uploaded cannot decide this one.

#include "progress/PassarValorCenas.h"
#include "racing/LapTimeManager.h"
#include "racing/RaceRunState.h"

inline void ResetRaceRunState() { RaceRunState::Clear(); }
