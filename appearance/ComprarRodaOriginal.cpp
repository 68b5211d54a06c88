/*
 * Answers WheelShop's questions for original wheels, using two catalogues: one for the wheels on
 * display and one for the wheels a car wears. Colours are keyed by the wheel's code rather than
 * its number, so the code is also written to the preferences when a choice is stored.
 */
#include "appearance/ComprarRodaOriginal.h"

#include "appearance/ApplyColor.h"
#include "appearance/RodaOriginalSelecionada.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "kit/DRV_ChangableWheelsOriginal.h"
#include "progress/SaveKeys.h"

const std::vector<DRV_ChangableWheels::Entry>* ComprarRodaOriginal::Catalogue() const {
  const DRV_ChangableWheelsOriginal* shown = DRV_ChangableWheelsOriginal::Instance();
  return shown != nullptr ? &shown->wheelsOriginalComprar : nullptr;
}

// Looks in the display catalogue, whereas FittedModel takes the same number to
// RodaOriginalSelecionada; reordering one list alone would fit a different wheel from the one
// shown.
const WheelModel* ComprarRodaOriginal::ShownModel(int position) const {
  return ModelOf(DRV_ChangableWheelsOriginal::Instance(), position);
}

const WheelModel* ComprarRodaOriginal::FittedModel(int identifier) const {
  return ModelOf(RodaOriginalSelecionada::Instance(), identifier);
}

const WheelModel* ComprarRodaOriginal::OtherKindModel(int identifier) const {
  return ModelOf(DRV_ChangableWheels::Instance(), identifier);
}

// The parts are joined without separators: code "clioR" on a car named "A" gives "clioRA" plus the
// suffix. InitialColourKey must keep the same form to find the same colour.
std::string ComprarRodaOriginal::ColourKey(const ComprouRodaBluePrint& entry) const {
  return entry.compradoSigla + CarName() + std::string(SaveKeys::kColorRodaCompradaOriSuffix);
}

std::string ComprarRodaOriginal::InitialColourKey() const {
  return compradoSiglaRodaInicial + CarName() + std::string(SaveKeys::kColorRodaCompradaOriSuffix);
}

const RodaPersonalizadaBluePrint* ComprarRodaOriginal::Materials(const ApplyColor& paint, int wheel) const {
  return paint.OriginalWheel(wheel);
}

void ComprarRodaOriginal::StoreChoice(const std::string& name, const ComprouRodaBluePrint& entry) {
  engine::Engine::current().prefs().SetString(name + std::string(SaveKeys::kSiglaRodaCompradaOriginalSelecionadaSuffix),
                                              entry.compradoSigla);
}
