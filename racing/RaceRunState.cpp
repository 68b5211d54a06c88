/*
 * Empties shared statics in place, so a restart within one process begins without leftover values.
 */
#include "racing/RaceRunState.h"

#include "progress/PassarValorCenas.h"
#include "racing/LapTimeManager.h"

void RaceRunState::Clear() {
  PassarValorCenas::classeCarro.clear();
  PassarValorCenas::NameMapa.clear();
  LapTimeManager::totaldinheiro = 0;
  LapTimeManager::_sincronizadosNestaSessao.clear();
}
