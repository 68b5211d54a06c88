#pragma once
// The race's class-wide values last the process, as the game wants them: the
// choice that crosses from the menu into the race, the wallet as the race
// read it, and the achievement records already uploaded this run. Every test
// that plays the game's scenes starts, as the game does, with none of them set,
// so what an earlier test chose, earned or uploaded cannot decide this one.

#include "racing/LapTimeManager.h"
#include "progress/PassarValorCenas.h"

inline void ResetRaceRunState() {
  PassarValorCenas::classeCarro.clear();
  PassarValorCenas::NameMapa.clear();
  LapTimeManager::totaldinheiro = 0;
  LapTimeManager::_sincronizadosNestaSessao.clear();
}
