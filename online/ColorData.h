#pragma once
// The cloud record of the paint ("ColorData"), every colour as colour text
// (CloudSaveRules::ColorText); per car, and per wheel of each shop per car.

#include <string>
#include <vector>

#include "engine/RecordJson.h"

struct ColorRodaCompradaOriNuvem {
  std::vector<std::string> materialRodaPerModficado;  // by carIdentifierNuvem
  AUTODROMO_RECORD(ColorRodaCompradaOriNuvem, materialRodaPerModficado);
};

struct ColorRodaPersonalizadaNuvem {
  std::vector<std::string> materialRodaPerModficado;  // by carIdentifierNuvem
  AUTODROMO_RECORD(ColorRodaPersonalizadaNuvem, materialRodaPerModficado);
};

struct ColorData {
  std::vector<std::string> materialCarroPF;
  std::vector<std::string> materialRodaOriginalPF;
  std::vector<std::string> materialPincaFreioPF;
  std::vector<std::string> materialInsulfilmPF;
  std::vector<bool> isRodaPerPintada;
  std::vector<bool> isRodaCompradaOriPintada;
  std::vector<ColorRodaCompradaOriNuvem> colorRodaCompradaOriNuvem;      // by rodaIdentifierNuvem
  std::vector<ColorRodaPersonalizadaNuvem> colorRodaPersonalizadaNuvem;  // by rodaIdentifierNuvem
  AUTODROMO_RECORD(ColorData, materialCarroPF, materialRodaOriginalPF, materialPincaFreioPF, materialInsulfilmPF,
                   isRodaPerPintada, isRodaCompradaOriPintada, colorRodaCompradaOriNuvem, colorRodaPersonalizadaNuvem);
};
