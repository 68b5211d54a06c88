/*
 * Runs the flow both wheel shops share, with virtual methods supplying each kind's catalogue,
 * models and colour keys. Wake fills the price and entry lists, Shown resets the shop for the car
 * on show, and the slider then previews wheels through ChangeWheelsToPosition. Buying and
 * selecting act on the position left in indexRoda and end in Choose, which writes the car's keys;
 * voltarRoda reads them back to undo a preview. CarName and CarId read the reference that Car
 * refreshes, so Car has to be called first.
 */
#include "appearance/WheelShop.h"

#include "appearance/ApplyColor.h"
#include "appearance/RodaOriginal.h"
#include "appearance/RodaPersonalizadaBluePrint.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_SceneManager.h"
#include "kit/PrefsExtension.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

std::string Join(const std::string& name, std::string_view suffix) { return name + std::string(suffix); }

}  // namespace

engine::Event<> WheelShop::WheelDataChanged;

// Fills the lists only while both are empty, so a second call adds nothing and lists set in the
// scene are kept. Price and entry are pushed together, which lets one position index both.
std::size_t WheelShop::LoadCatalogue() {
  if (comprouRodaBluePrint.empty() && valorRoda.empty()) {
    if (const auto* entries = Catalogue()) {
      for (const DRV_ChangableWheels::Entry& e : *entries) {
        valorRoda.push_back(e.price);
        comprouRodaBluePrint.push_back({.compradoSigla = e.code, .rodaIdentifierNuvem = e.identifier});
      }
    }
    if (Valid(indexRodaInicial)) SetInitial(comprouRodaBluePrint[static_cast<std::size_t>(indexRodaInicial)]);
  }
  return std::min(valorRoda.size(), comprouRodaBluePrint.size());
}

void WheelShop::Wake() { (void)LoadCatalogue(); }

// Asks for the player again on each call, so a change of car is picked up; the result may be null.
DRV_CarControllerV3* WheelShop::Car() {
  vehicle = DRV_SceneManager::Instance().player();
  return vehicle.get();
}

// Without a car the name is empty and a per-car key would lose its prefix, so the methods here
// check Car before building keys.
std::string WheelShop::CarName() const { return vehicle ? vehicle->sceneObject().name() : std::string(); }
int WheelShop::CarId() const { return vehicle ? vehicle->carIdentifierNuvem : 0; }

// A position must index both lists: with 3 prices and 5 entries, only 0 to 2 pass.
bool WheelShop::Valid(int position) const {
  return position >= 0 && static_cast<std::size_t>(position) < valorRoda.size() &&
         static_cast<std::size_t>(position) < comprouRodaBluePrint.size();
}

void WheelShop::Shown() {
  DRV_CarControllerV3* car = Car();
  if (car == nullptr) return;  // no car on show yet
  const std::string name = CarName();
  // indexRodaAtual keeps the stored identifier for voltarRoda; previews change indexRoda but not
  // this.
  indexRoda = indexRodaAtual = Store().GetInt(Join(name, own_.selected), 0);
  indexRodaOriginal = Store().GetInt(SaveKeys::kSelectedIndexCar, 0);
  voltarRodaOriginal = false;
  // The flag lives in the store and could still be up from earlier, so it is cleared before a
  // wheel is fitted.
  Store().SetInt(SaveKeys::kVoltarRodaOriginal, 0);
  DRV_Customization::ChangeWheels(car, FittedModel(indexRodaInicial), true);
  if (engine::Slider* slider = sliderRoda.get()) slider->SetValueQuietly(static_cast<float>(indexRodaInicial));
  // Set before the check, so that with an invalid first position buying and selecting refuse as
  // well.
  indexRoda = indexRodaInicial;
  if (!Valid(indexRodaInicial)) {
    engine::Log::Warning("[WheelShop] The shop has no entry at its first position.");
    return;
  }
  ShowEntry(indexRodaInicial, InitialColourKey(), indexRodaInicial);
}

void WheelShop::ChangeWheelsBySlider(engine::Slider& slider) { ChangeWheelsToPosition(slider.value()); }

void WheelShop::ChangeWheelsToPosition(float sliderValue) {
  const int i = static_cast<int>(sliderValue);  // truncated: 2.7 is position 2
  const WheelModel* model = Valid(i) ? ShownModel(i) : nullptr;
  if (model == nullptr) {
    engine::Log::Warning("[WheelShop] Slider position " + std::to_string(i) + " has no wheel; ignored.");
    return;
  }
  DRV_CarControllerV3* car = Car();
  if (car == nullptr) return;
  DRV_Customization::ChangeWheels(car, model, true);
  // Only now does the position become the one that buying and selecting act on; the returns above
  // leave the previous one in place.
  indexRoda = i;
  const ComprouRodaBluePrint& e = comprouRodaBluePrint[static_cast<std::size_t>(i)];
  ShowEntry(i, ColourKey(e), e.rodaIdentifierNuvem);
}

// Needs a valid position and a car in vehicle. Price and buttons are set first, so they are right
// even when no paint materials are found and the colouring is skipped.
void WheelShop::ShowEntry(int position, const std::string& colourKey, int wheel) {
  ComprouRodaBluePrint& e = comprouRodaBluePrint[static_cast<std::size_t>(position)];
  if (engine::SceneObject* buy = btnComprarRoda.get()) {
    if (auto* caption = buy->FindBelow<engine::Text>(true)) {
      caption->text = Wallet::Format(valorRoda[static_cast<std::size_t>(position)]);
    }
  }
  const std::string name = CarName();
  const int c = CarId();
  // Entries are shared by all cars, so the flag is read again for the car on show each time.
  e.isComprouRoda = Store().GetInt(name + e.compradoSigla, 0) != 0;
  Show(btnComprarRoda, !e.isComprouRoda);
  Show(btnSelecionar, e.isComprouRoda);
  if (applyColor.get() == nullptr) applyColor = ApplyColor::Instance();
  const ApplyColor* paint = applyColor.get();
  const RodaPersonalizadaBluePrint* materials = paint != nullptr ? Materials(*paint, wheel) : nullptr;
  if (materials == nullptr) return;
  // A stored colour counts only for an owned wheel and goes on both the base material and this
  // car's; in the other cases the base material takes its colour from this car's.
  if (e.isComprouRoda && Store().HasKey(colourKey)) {
    const engine::Color stored = PrefsExtension::GetColor(colourKey);
    ApplyColor::Paint(materials->materialRodaPerOriginal.get(), stored);
    ApplyColor::Paint(ApplyColor::PerCar(materials, c), stored);
    return;
  }
  // The shop shows the wheel in its colour on this car.
  if (const engine::Material* onCar = ApplyColor::PerCar(materials, c)) {
    ApplyColor::Paint(materials->materialRodaPerOriginal.get(), onCar->color());
  }
}

void WheelShop::comprarRoda() {
  if (!Valid(indexRoda) || Car() == nullptr) return;
  ComprouRodaBluePrint& e = comprouRodaBluePrint[static_cast<std::size_t>(indexRoda)];
  const int price = valorRoda[static_cast<std::size_t>(indexRoda)];
  // The balance is read before and after spending, so qntDinheiro is current whether or not the
  // purchase goes through.
  qntDinheiro = Wallet::Balance();
  if (!Wallet::Spend(price)) return;  // short: nothing charged, stored or uploaded
  qntDinheiro = Wallet::Balance();
  e.isComprouRoda = true;
  Store().SetInt(CarName() + e.compradoSigla, 1);
  Choose(e);
}

// Ownership comes from the store rather than the entry's flag, which may have been set for another
// car.
void WheelShop::selecionarRoda() {
  if (!Valid(indexRoda) || Car() == nullptr) return;
  ComprouRodaBluePrint& e = comprouRodaBluePrint[static_cast<std::size_t>(indexRoda)];
  // Only an owned wheel is free.
  if (Store().GetInt(CarName() + e.compradoSigla, 0) == 0) return;
  Choose(e);
}

// Checks nothing itself: both callers have already made sure of the car, the position and the
// ownership.
void WheelShop::Choose(ComprouRodaBluePrint& entry) {
  const std::string name = CarName();
  Store().SetInt(Join(name, own_.selected), entry.rodaIdentifierNuvem);
  StoreChoice(name, entry);
  Store().SetInt(Join(name, own_.owned), 1);
  SetBought(true);
  indexSelecionarRoda = kindCode_;
  Store().SetInt(Join(name, SaveKeys::kIndexSelecionarRodaSuffix), indexSelecionarRoda);
  // Raised after the keys above are stored, so a listener that reads them finds the finished
  // choice.
  WheelDataChanged.Raise();
  if (engine::SceneObject* shop = ShopPanel()) shop->setActive(false);
  if (engine::SceneObject* back = ReturnPanel()) back->setActive(true);
}

// Tries this shop's kind, then the other's, then the factory wheel. A car that owns both kinds but
// whose kind code belongs to the other shop fails the first test and gets the wheel under
// other_.selected. The first and last cases use indexes read in Shown, which must have run before.
void WheelShop::voltarRoda() {
  DRV_CarControllerV3* car = Car();
  if (car == nullptr) return;
  const std::string name = CarName();
  indexSelecionarRoda = Store().GetInt(Join(name, SaveKeys::kIndexSelecionarRodaSuffix), 0);
  const bool ownKind = Store().GetInt(Join(name, own_.owned), 0) != 0;
  SetBought(ownKind);
  if (ownKind && WearsThisKind(indexSelecionarRoda)) {
    DRV_Customization::ChangeWheels(car, FittedModel(indexRodaAtual), true);
  } else if (Store().GetInt(Join(name, other_.owned), 0) != 0) {
    DRV_Customization::ChangeWheels(car, OtherKindModel(Store().GetInt(Join(name, other_.selected), 0)), true);
  } else {
    voltarRodaOriginal = true;
    PutFactoryWheelsBack(*car, indexRodaOriginal);
    voltarRodaOriginal = false;
  }
}

void WheelShop::PutFactoryWheelsBack(DRV_CarControllerV3& car, int carIndex) {
  // The flag is up only while the factory wheel goes on, so its size stays.
  Store().SetInt(SaveKeys::kVoltarRodaOriginal, 1);
  const RodaOriginal* factory = RodaOriginal::Instance();
  // Without a factory catalogue the model passed is null.
  DRV_Customization::ChangeWheels(&car, factory != nullptr ? factory->ModelAt(carIndex) : nullptr, true);
  // Lowered at once, or the next wheel fitted would be treated as a factory one too.
  Store().SetInt(SaveKeys::kVoltarRodaOriginal, 0);
}
