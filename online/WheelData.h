#pragma once
// The cloud record of the wheel shops ("WheelData"): per wheel of each shop,
// for which cars it is bought; per car, the wheel chosen of each kind.

#include <string>
#include <vector>

#include "engine/RecordJson.h"

struct RodaPersonalizadaNuvem {
  std::vector<bool> isComprouRodaPersonalizada;  // by carIdentifierNuvem
  AUTODROMO_RECORD(RodaPersonalizadaNuvem, isComprouRodaPersonalizada);
};

struct RodaOriginalNuvem {
  std::vector<bool> isComprouRodaOriginal;  // by carIdentifierNuvem
  AUTODROMO_RECORD(RodaOriginalNuvem, isComprouRodaOriginal);
};

struct WheelData {
  std::vector<RodaPersonalizadaNuvem> rodaPersonalizadaNuvem;  // by rodaIdentifierNuvem
  std::vector<RodaOriginalNuvem> rodaOriginalNuvem;            // by rodaIdentifierNuvem
  std::vector<int> indexRodaPersonalizada;
  std::vector<bool> rodaCompradaPersonalizada;
  std::vector<int> indexSelecionarRoda;
  std::vector<int> indexRodaOriginal;
  std::vector<std::string> compradoSiglaRodaOriginal;
  std::vector<bool> rodaCompradaOriginal;
  AUTODROMO_RECORD(WheelData, rodaPersonalizadaNuvem, rodaOriginalNuvem, indexRodaPersonalizada,
                   rodaCompradaPersonalizada, indexSelecionarRoda, indexRodaOriginal, compradoSiglaRodaOriginal,
                   rodaCompradaOriginal);
};
