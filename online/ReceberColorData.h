#pragma once
// Scratch of the colour download: for the car being applied, the colour
// texts received and the colours read from them. Never uploaded.

#include <string>
#include <vector>

#include "engine/Math.h"

struct ReceberColorData {
  std::vector<std::string> receberColorStringCarPF;
  std::vector<engine::Color> colorCarCarregado;
  std::vector<std::string> receberColorStringRodaOriginalPF;
  std::vector<engine::Color> colorRodaOriginalCarregado;
  std::vector<std::string> receberColorStringPincaFreioPF;
  std::vector<engine::Color> colorPincaFreioCarregado;
  std::vector<std::string> receberColorStringInsulfilmPF;
  std::vector<engine::Color> colorInsulfilmCarregado;
  std::vector<std::string> receberColorStringRodaPersonalizadaPF;
  std::vector<engine::Color> colorRodaPersonalizadaCarregado;
  std::vector<std::string> receberColorStringRodaCompradaOriPF;
  std::vector<engine::Color> colorRodaCompradaOriCarregado;
};
