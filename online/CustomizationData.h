#pragma once
// The cloud record of every car's stored tuning and bought parts
// ("CustomizationData"), arrays indexed by the car's carIdentifierNuvem.
// Two members of the text begin with an underscore ("_PesoPF", "_SH2"); in
// C++ such names are the compiler's, so their fields drop it and the field
// list names the text's members by hand.

#include <string>
#include <tuple>
#include <vector>

#include "engine/RecordJson.h"

// One purchasable part, and for each car whether it is bought and whether
// the bought part is removed.
struct PecaModificacaoBluePrint {
  std::string nomePeca;
  std::vector<bool> isCompradoPeca;
  std::vector<bool> isDesinstaladoPeca;
  AUTODROMO_RECORD(PecaModificacaoBluePrint, nomePeca, isCompradoPeca, isDesinstaladoPeca);
};

struct CustomizationData {
  std::vector<float> maxspeedPF;
  std::vector<float> maxEngineTorquePF;
  std::vector<float> brakeTorquePF;
  std::vector<int> PesoPF;  // "_PesoPF"
  std::vector<float> gearShiftingDelayPF;
  std::vector<float> finalRatioPF;
  std::vector<float> FrontCamberPF;
  std::vector<float> RearCamberPF;
  std::vector<float> FrontSuspensionsDistancePF;
  std::vector<float> RearSuspensionsDistancePF;
  std::vector<float> FrontOffsetPF;
  std::vector<float> RearOffsetPF;
  std::vector<float> SetSHStrengthPF;
  std::vector<bool> SH2;  // "_SH2"
  std::vector<bool> NOS;
  std::vector<bool> Turbo;
  std::vector<bool> ExhaustFlame;
  std::vector<PecaModificacaoBluePrint> pecaModificacao;
  std::vector<float> engineInertiaPF;

  using C = CustomizationData;
  static constexpr auto kRecordFields = std::tuple{
      engine::RecordField{"maxspeedPF", &C::maxspeedPF},
      engine::RecordField{"maxEngineTorquePF", &C::maxEngineTorquePF},
      engine::RecordField{"brakeTorquePF", &C::brakeTorquePF},
      engine::RecordField{"_PesoPF", &C::PesoPF},
      engine::RecordField{"gearShiftingDelayPF", &C::gearShiftingDelayPF},
      engine::RecordField{"finalRatioPF", &C::finalRatioPF},
      engine::RecordField{"FrontCamberPF", &C::FrontCamberPF},
      engine::RecordField{"RearCamberPF", &C::RearCamberPF},
      engine::RecordField{"FrontSuspensionsDistancePF", &C::FrontSuspensionsDistancePF},
      engine::RecordField{"RearSuspensionsDistancePF", &C::RearSuspensionsDistancePF},
      engine::RecordField{"FrontOffsetPF", &C::FrontOffsetPF},
      engine::RecordField{"RearOffsetPF", &C::RearOffsetPF},
      engine::RecordField{"SetSHStrengthPF", &C::SetSHStrengthPF},
      engine::RecordField{"_SH2", &C::SH2},
      engine::RecordField{"NOS", &C::NOS},
      engine::RecordField{"Turbo", &C::Turbo},
      engine::RecordField{"ExhaustFlame", &C::ExhaustFlame},
      engine::RecordField{"pecaModificacao", &C::pecaModificacao},
      engine::RecordField{"engineInertiaPF", &C::engineInertiaPF},
  };
};
