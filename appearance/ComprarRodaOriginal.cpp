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

const WheelModel* ComprarRodaOriginal::ShownModel(int position) const {
  const DRV_ChangableWheelsOriginal* shown = DRV_ChangableWheelsOriginal::Instance();
  return shown != nullptr ? shown->ModelAt(position) : nullptr;
}

const WheelModel* ComprarRodaOriginal::FittedModel(int identifier) const {
  const RodaOriginalSelecionada* fitted = RodaOriginalSelecionada::Instance();
  return fitted != nullptr ? fitted->ModelAt(identifier) : nullptr;
}

const WheelModel* ComprarRodaOriginal::OtherKindModel(int identifier) const {
  const DRV_ChangableWheels* custom = DRV_ChangableWheels::Instance();
  return custom != nullptr ? custom->ModelAt(identifier) : nullptr;
}

std::string_view ComprarRodaOriginal::SelectedSuffix() const { return SaveKeys::kSelectedRodaOriginalSuffix; }
std::string_view ComprarRodaOriginal::OwnedFlagSuffix() const { return SaveKeys::kRodaCompradaOriginalSuffix; }
std::string_view ComprarRodaOriginal::OtherSelectedSuffix() const { return SaveKeys::kSelectedRoda2Suffix; }
std::string_view ComprarRodaOriginal::OtherOwnedFlagSuffix() const { return SaveKeys::kRodaComprada2Suffix; }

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
