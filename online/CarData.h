#pragma once
// The cloud record of the dealership's cars ("CarData"): five parallel arrays
// indexed by the catalogue entry's carIdentifier.

#include <vector>

#include "engine/RecordJson.h"

struct CarData {
  std::vector<int> potenciaPF;
  std::vector<float> torquePF;
  std::vector<int> pesoPF;
  std::vector<bool> isUnlockedPF;
  std::vector<bool> comprouSuspensaoPF;
  AUTODROMO_RECORD(CarData, potenciaPF, torquePF, pesoPF, isUnlockedPF, comprouSuspensaoPF);
};
