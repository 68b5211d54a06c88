#pragma once
// The cloud record of the wallet ("MoneyData").

#include "engine/RecordJson.h"

struct MoneyData {
  int qntDinheiroPF = 0;
  AUTODROMO_RECORD(MoneyData, qntDinheiroPF);
};
