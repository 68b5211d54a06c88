/*
 * Answers, for custom wheels, the questions WheelShop leaves open: which list to offer, which
 * models to show or fit, which materials to paint and under which key a colour is stored. Shown
 * and fitted models are the same here, both taken from DRV_ChangableWheels, while the other kind
 * is looked up in RodaOriginalSelecionada.
 */
#include "appearance/ComprarRoda.h"

#include "appearance/ApplyColor.h"
#include "appearance/RodaOriginalSelecionada.h"
#include "progress/SaveKeys.h"

std::string ComprarRoda::CustomColourKey(const std::string& identifier, int carIdentifierNuvem) {
  return identifier + std::to_string(carIdentifierNuvem) + std::string(SaveKeys::kColorRodaPersonalizadaSuffix);
}

// Null when no DRV_ChangableWheels exists; otherwise the list still belongs to that object.
const std::vector<DRV_ChangableWheels::Entry>* ComprarRoda::Catalogue() const {
  const DRV_ChangableWheels* custom = DRV_ChangableWheels::Instance();
  return custom != nullptr ? &custom->wheels : nullptr;
}

const WheelModel* ComprarRoda::ShownModel(int position) const { return FittedModel(position); }

const WheelModel* ComprarRoda::FittedModel(int identifier) const {
  return ModelOf(DRV_ChangableWheels::Instance(), identifier);
}

const WheelModel* ComprarRoda::OtherKindModel(int identifier) const {
  return ModelOf(RodaOriginalSelecionada::Instance(), identifier);
}

std::string ComprarRoda::ColourKey(const ComprouRodaBluePrint& entry) const {
  return CustomColourKey(std::to_string(entry.rodaIdentifierNuvem), CarId());
}

// Has the same form as ColourKey, but takes the identifier last kept by SetInitial, or "0" before
// any call.
std::string ComprarRoda::InitialColourKey() const { return CustomColourKey(rodaIdentifierInicial, CarId()); }

const RodaPersonalizadaBluePrint* ComprarRoda::Materials(const ApplyColor& paint, int wheel) const {
  return paint.CustomWheel(wheel);
}

void ComprarRoda::SetInitial(const ComprouRodaBluePrint& entry) {
  rodaIdentifierInicial = std::to_string(entry.rodaIdentifierNuvem);
}
