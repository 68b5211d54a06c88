#pragma once
// One part button's record in the upgrade shop: the catalogue's figures of
// the part (data/parts.json) and the run-time copies of its two stored flags
// for the car on show.

#include <string>

#include "content/PartCatalogue.h"

struct ModificacaoCarBluePrint {
  // Horsepower when positive; otherwise a kind code (see the kinds below).
  float potenciaPeca = 0;
  // kgf·m when positive; minus the level for gearbox and tyres; the level for brakes.
  float torquePeca = 0;
  int valorpeca = 0;
  std::string nomePeca;
  bool isComprado = false;
  bool isDesinstalado = false;

  static constexpr float kNitrous = 0;
  static constexpr float kGearbox = -1;
  static constexpr float kTyres = -2;

  [[nodiscard]] static ModificacaoCarBluePrint From(const PartListing& part) {
    return {.potenciaPeca = part.potenciaPeca,
            .torquePeca = part.torquePeca,
            .valorpeca = part.valorpeca,
            .nomePeca = part.nomePeca};
  }
  [[nodiscard]] bool isPower() const { return potenciaPeca > 0; }
  [[nodiscard]] bool isWeight() const { return potenciaPeca < 0 && potenciaPeca != kGearbox && potenciaPeca != kTyres; }
};
