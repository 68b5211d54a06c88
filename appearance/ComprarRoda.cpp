#include "appearance/ComprarRoda.h"

#include "appearance/ApplyColor.h"
#include "appearance/RodaOriginalSelecionada.h"
#include "progress/SaveKeys.h"

std::string ComprarRoda::CustomColourKey(const std::string& identifier, int carIdentifierNuvem) {
  return identifier + std::to_string(carIdentifierNuvem) + std::string(SaveKeys::kColorRodaPersonalizadaSuffix);
}

const std::vector<DRV_ChangableWheels::Entry>* ComprarRoda::Catalogue() const {
  const DRV_ChangableWheels* custom = DRV_ChangableWheels::Instance();
  return custom != nullptr ? &custom->wheels : nullptr;
}

const WheelModel* ComprarRoda::ShownModel(int position) const { return FittedModel(position); }

const WheelModel* ComprarRoda::FittedModel(int identifier) const {
  const DRV_ChangableWheels* custom = DRV_ChangableWheels::Instance();
  return custom != nullptr ? custom->ModelAt(identifier) : nullptr;
}

const WheelModel* ComprarRoda::OtherKindModel(int identifier) const {
  const RodaOriginalSelecionada* original = RodaOriginalSelecionada::Instance();
  return original != nullptr ? original->ModelAt(identifier) : nullptr;
}

std::string_view ComprarRoda::SelectedSuffix() const { return SaveKeys::kSelectedRoda2Suffix; }
std::string_view ComprarRoda::OwnedFlagSuffix() const { return SaveKeys::kRodaComprada2Suffix; }
std::string_view ComprarRoda::OtherSelectedSuffix() const { return SaveKeys::kSelectedRodaOriginalSuffix; }
std::string_view ComprarRoda::OtherOwnedFlagSuffix() const { return SaveKeys::kRodaCompradaOriginalSuffix; }

std::string ComprarRoda::ColourKey(const ComprouRodaBluePrint& entry) const {
  return CustomColourKey(std::to_string(entry.rodaIdentifierNuvem), CarId());
}

std::string ComprarRoda::InitialColourKey() const { return CustomColourKey(rodaIdentifierInicial, CarId()); }

const RodaPersonalizadaBluePrint* ComprarRoda::Materials(const ApplyColor& paint, int wheel) const {
  return paint.CustomWheel(wheel);
}

void ComprarRoda::SetInitial(const ComprouRodaBluePrint& entry) {
  rodaIdentifierInicial = std::to_string(entry.rodaIdentifierNuvem);
}
