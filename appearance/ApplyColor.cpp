/*
 * Carries colours between the pickers, the shared materials and the preferences. Waking fills the
 * material tables and subscribes to car registration; each tick with a player car then copies its
 * stored wheel choices and the balance into fields, from which PaintPreview decides which material
 * takes which picker colour. A purchase charges, paints once more, writes the colour under a key
 * made from the car's name or identifiers, then switches panels and ends that edit mode.
 * ApplyStoredColors builds the same keys to bring the colours back, so the writing and reading
 * sides must change together.
 */
#include "appearance/ApplyColor.h"

#include <array>
#include <string>

#include "appearance/MatizPicker.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/CarLook.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_ChangableWheels.h"
#include "kit/DRV_ChangableWheelsOriginal.h"
#include "kit/DRV_SceneManager.h"
#include "kit/PrefsExtension.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"

engine::Event<> ApplyColor::ColorDataChanged;

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// Per-car settings hang on the scene object's name, so a car whose object is renamed no longer
// finds what was stored for it.
std::string Key(const std::string& name, std::string_view suffix) { return name + std::string(suffix); }

// The paint shop of this engine's scene, held weakly.
struct PaintShopSlot {
  // Teardown leaves this entry alone; a shop that wakes later replaces it.
  engine::Ref<ApplyColor> shop;
};

// Old selected-car numbers 4..14 and what they became when cars were added
// between them.
constexpr std::array<int, 11> kRenumbered{5, 7, 8, 9, 11, 12, 14, 17, 19, 20, 21};

// The sign is tested before the cast because -1 as a size_t would be a huge number. With 5
// entries, 0 to 4 give a pointer and 5 logs an error. The pointer leads into the vector's own
// storage, so it must not be kept across a BuildTables call.
template <class T>
const T* At(const std::vector<T>& table, int index, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < table.size()) return &table[static_cast<std::size_t>(index)];
  engine::Log::Error("[ApplyColor] No " + std::string(what) + " for index " + std::to_string(index) + ".");
  return nullptr;
}

// Position c of materialRodaPerModficado belongs to the car with identifier c, which PerCar relies
// on. A model that names no material is looked up under its own name.
RodaPersonalizadaBluePrint WheelEntry(const WheelModel& model, int carSlots) {
  engine::MaterialLibrary& library = engine::MaterialLibrary::current();
  RodaPersonalizadaBluePrint entry;
  entry.materialRodaPerOriginal = &library.GetOrCreate(model.material.empty() ? model.name : model.material);
  for (int c = 0; c < carSlots; ++c)
    entry.materialRodaPerModficado.emplace_back(&library.GetOrCreate(model.MaterialName(c)));
  return entry;
}

}  // namespace

ApplyColor* ApplyColor::Instance() { return engine::Engine::current().Get<PaintShopSlot>().shop.get(); }

int ApplyColor::RenumberedCarIndex(int index) {
  // 4 reads kRenumbered[0] and gives 5, 14 reads kRenumbered[10] and gives 21; 3 and 15 come back
  // unchanged.
  return index >= 4 && index <= 14 ? kRenumbered[static_cast<std::size_t>(index - 4)] : index;
}

void ApplyColor::Paint(engine::Material* material, engine::Color colour) {
  if (material != nullptr) material->setColor(colour);
}

// ============================================================================
// [SECTION] tables

void ApplyColor::BuildTables() {
  const std::vector<CarTemplate>& cars = DRV::CarTemplates();
  int slots = 0;
  // Sized by the highest identifier, not by the number of cars: identifiers 0, 2 and 5 make 6
  // slots. Slots 1, 3 and 4 then stay empty; they pass the range test of At, so a look-up there
  // gives nullptr without a log, and Paint ignores it.
  for (const CarTemplate& car : cars) slots = std::max(slots, car.carIdentifierNuvem + 1);
  materialCarBluePrint.assign(static_cast<std::size_t>(slots), {});
  materialRodaOriginal.assign(static_cast<std::size_t>(slots), {});
  materialPincaFreio.assign(static_cast<std::size_t>(slots), {});
  materialInsulfilm.assign(static_cast<std::size_t>(slots), {});
  for (const CarTemplate& car : cars) {
    // A negative identifier never enlarges the tables and would become a huge index in the cast
    // below, so such a car gets no entries.
    if (car.carIdentifierNuvem < 0) continue;
    const auto c = static_cast<std::size_t>(car.carIdentifierNuvem);
    materialCarBluePrint[c].materialCarro = &CarLook::Body(car);
    materialRodaOriginal[c] = &CarLook::FactoryWheel(car);
    materialPincaFreio[c] = &CarLook::Caliper(car);
    materialInsulfilm[c] = &CarLook::Tint(car);
  }
  materialRodaPerzonalizadaBluePrint.clear();
  // A wheel's index here is its position in the catalogue, so the order of the catalogue decides
  // which material a stored wheel identifier means. With no catalogue the table stays empty and
  // each look-up in it logs.
  if (const DRV_ChangableWheels* custom = DRV_ChangableWheels::Instance()) {
    for (const DRV_ChangableWheels::Entry& e : custom->wheels) {
      materialRodaPerzonalizadaBluePrint.push_back(WheelEntry(e.wheel, slots));
    }
  }
  materialRodaCompradaOriginalBluePrint.clear();
  // The original-wheel shop's catalogue, so its identifiers index this table.
  if (const DRV_ChangableWheelsOriginal* original = DRV_ChangableWheelsOriginal::Instance()) {
    for (const DRV_ChangableWheels::Entry& e : original->wheelsOriginalComprar) {
      materialRodaCompradaOriginalBluePrint.push_back(WheelEntry(e.wheel, slots));
    }
  }
}

engine::Material* ApplyColor::BodyMaterial(int car) const {
  const CorCarBluePrint* entry = At(materialCarBluePrint, car, "body material");
  return entry != nullptr ? entry->materialCarro.get() : nullptr;
}
engine::Material* ApplyColor::FactoryWheelMaterial(int car) const {
  const auto* entry = At(materialRodaOriginal, car, "factory-wheel material");
  return entry != nullptr ? entry->get() : nullptr;
}
engine::Material* ApplyColor::CaliperMaterial(int car) const {
  const auto* entry = At(materialPincaFreio, car, "caliper material");
  return entry != nullptr ? entry->get() : nullptr;
}
engine::Material* ApplyColor::TintMaterial(int car) const {
  const auto* entry = At(materialInsulfilm, car, "tint material");
  return entry != nullptr ? entry->get() : nullptr;
}
const RodaPersonalizadaBluePrint* ApplyColor::CustomWheel(int wheel) const {
  return At(materialRodaPerzonalizadaBluePrint, wheel, "custom wheel");
}
const RodaPersonalizadaBluePrint* ApplyColor::OriginalWheel(int wheel) const {
  return At(materialRodaCompradaOriginalBluePrint, wheel, "original wheel");
}
// Takes the nullptr of a failed CustomWheel or OriginalWheel, so the look-ups can be chained and a
// bad wheel index is logged once, not twice.
engine::Material* ApplyColor::PerCar(const RodaPersonalizadaBluePrint* wheel, int car) {
  if (wheel == nullptr) return nullptr;
  const auto* entry = At(wheel->materialRodaPerModficado, car, "wheel material of the car");
  return entry != nullptr ? entry->get() : nullptr;
}

// ============================================================================
// [SECTION] lifecycle

void ApplyColor::Wake() {
  engine::Engine::current().Get<PaintShopSlot>().shop = this;
  // Tables filled before waking are kept as they are.
  if (materialCarBluePrint.empty()) BuildTables();
  NovosValoresIntexAtualizacao();
  // The handler holds a reference instead of the bare this, so it can tell when the shop no longer
  // exists.
  engine::Ref<ApplyColor> self(*this);
  registered_ = DRV::PlayerVehicleRegistered.Add([self](DRV_CarControllerV3& car) {
    ApplyColor* shop = self.get();
    // Only the paint shop the scene shows answers, once.
    if (shop != nullptr && engine::FindInScene<ApplyColor>() == shop) shop->ApplyStoredColors(car);
  });
}

void ApplyColor::Begin() {
  // A dealership assigned beforehand is kept; the scene is searched only when the reference is
  // empty.
  if (dealership.get() == nullptr) dealership = engine::FindInScene<DRV_CarSelectionExample>();
}

// Uses the token kept by Wake; without this the handler would stay subscribed after the shop has
// gone.
void ApplyColor::Teardown() { DRV::PlayerVehicleRegistered.Remove(registered_); }

// Must take effect only once per save, because the mapping is not stable under repetition: a
// stored 6 becomes 8, and a second pass would turn that 8 into 11.
void ApplyColor::NovosValoresIntexAtualizacao() {
  engine::Prefs& prefs = Store();
  isAtualizado = prefs.GetInt(SaveKeys::kIsAtualizado2, 0) != 0;
  if (isAtualizado) return;
  indexCarroAtualizacao = prefs.GetInt(SaveKeys::kSelectedIndexCar, 0);
  if (indexCarroAtualizacao >= 4 && indexCarroAtualizacao <= 14) {
    indexCarroNovoValor = RenumberedCarIndex(indexCarroAtualizacao);
    prefs.SetInt(SaveKeys::kSelectedIndexCar, indexCarroNovoValor);
  }
  // Set even when the number needed no change. Otherwise a car chosen later, already in the new
  // numbering, would be shifted at the next start.
  isAtualizado = true;
  prefs.SetInt(SaveKeys::kIsAtualizado2, 1);
}

// ============================================================================
// [SECTION] preview

void ApplyColor::Refresh(const DRV_CarControllerV3& car) {
  // These fields are a copy taken anew each tick, so a value set on them from outside lasts only
  // until the next one; a lasting change has to go to the preferences. Absent keys read as 0,
  // false or an empty string.
  const engine::Prefs& prefs = Store();
  const std::string& name = car.sceneObject().name();
  rodaIdentifierPersonalizada = prefs.GetInt(Key(name, SaveKeys::kSelectedRoda2Suffix), 0);
  rodaIdentifierCompradaOriginal = prefs.GetInt(Key(name, SaveKeys::kSelectedRodaOriginalSuffix), 0);
  qntDinheiro = prefs.GetInt(SaveKeys::kQtdDinheiro, 0);
  isRodaPerPintada = prefs.GetInt(Key(name, SaveKeys::kRodaPerPintadaSuffix), 0) != 0;
  isRodaCompradaOriPintada = prefs.GetInt(Key(name, SaveKeys::kRodaCompradaOriPintadaSuffix), 0) != 0;
  siglaRodaCompradaOriginalSelecionada =
      prefs.GetString(Key(name, SaveKeys::kSiglaRodaCompradaOriginalSelecionadaSuffix), "");
  rodaCompradaTunning = prefs.GetInt(Key(name, SaveKeys::kRodaComprada2Suffix), 0) != 0;
  rodaCompradaOriginal = prefs.GetInt(Key(name, SaveKeys::kRodaCompradaOriginalSuffix), 0) != 0;
  indexSelecionarRoda = prefs.GetInt(Key(name, SaveKeys::kIndexSelecionarRodaSuffix), 0);
}

void ApplyColor::Tick() {
  DRV_CarControllerV3* car = DRV_SceneManager::Instance().player();
  if (car == nullptr) return;
  vehicle = car;
  // Comes before painting, since PaintPreview picks the wheel material from the fields filled
  // here.
  Refresh(*car);
  PaintPreview(*car);
}

void ApplyColor::PaintPreview(const DRV_CarControllerV3& car) {
  const int c = car.carIdentifierNuvem;
  const MatizPicker* picker = mzp.get();
  if (picker != nullptr && isPinturaRoda) {
    // The order settles cars that own both kinds of wheel: with indexSelecionarRoda at 2 the
    // custom wheel is painted, with 1 showsCustomWheel() is false and the bought original wheel
    // is. The factory wheel is painted only when neither kind was bought.
    if (showsCustomWheel()) {
      const RodaPersonalizadaBluePrint* wheel = CustomWheel(rodaIdentifierPersonalizada);
      const engine::Color colour =
          isRodaPerPintada ? picker->colorRodaPersonalizadaModi() : picker->colorRodaPersonalizadaOriginal();
      // Both the wheel model's own material and the one for this car take the colour;
      // ApplyStoredColors later fills only the one for the car.
      if (wheel != nullptr) Paint(wheel->materialRodaPerOriginal.get(), colour);
      Paint(PerCar(wheel, c), colour);
    } else if (rodaCompradaOriginal) {
      const RodaPersonalizadaBluePrint* wheel = OriginalWheel(rodaIdentifierCompradaOriginal);
      const engine::Color colour =
          isRodaCompradaOriPintada ? picker->colorRodaOriginalCompradaModi() : picker->colorRodaOriginalComprada();
      if (wheel != nullptr) Paint(wheel->materialRodaPerOriginal.get(), colour);
      Paint(PerCar(wheel, c), colour);
    } else if (!rodaCompradaTunning) {
      Paint(FactoryWheelMaterial(c), picker->colorRodaOriginal());
    }
  }
  if (picker != nullptr && isPinturaCarro) Paint(BodyMaterial(c), picker->color());
  if (picker != nullptr && isPinturaPinca) Paint(CaliperMaterial(c), picker->colorPinca());
  // The tint has its own picker, so it can be previewed even while mzp is empty.
  if (const MatizPicker* tint = mzp2.get(); tint != nullptr && isPinturaInsulfilm) {
    Paint(TintMaterial(c), tint->colorInsulfilm());
  }
}

// ============================================================================
// [SECTION] purchases

void ApplyColor::Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  // An empty reference is accepted, which lets comprarPinturaCarro pass {} as its back button.
  if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

// The field takes the result of Wallet::Charge at once, so the wallet text and a further purchase
// in the same frame use that figure instead of the one read at the last tick.
bool ApplyColor::Charge(int price) {
  if (!Wallet::CanAfford(qntDinheiro, price)) return false;
  qntDinheiro = Wallet::Charge(price);
  // The text is optional: without a dealership the purchase still goes through.
  if (DRV_CarSelectionExample* shop = dealership.get()) {
    if (engine::Text* text = shop->dinheiroTxt.get()) text->text = Wallet::Format(qntDinheiro);
  }
  return true;
}

void ApplyColor::CloseSpecificPanel(const engine::Ref<engine::SceneObject>& buyButton,
                                    const engine::Ref<engine::SceneObject>& backButton) {
  Show(pnlPintEspecifico, false);
  Show(buyButton, false);
  Show(backButton, false);
  Show(pnlPintInicial, true);
}

void ApplyColor::comprarPinturaCarro() {
  const DRV_CarControllerV3* car = vehicle.get();
  const MatizPicker* picker = mzp.get();
  // Charge stands last on purpose: the condition stops at the first true part, so nothing is paid
  // when the car or the picker is missing. The other three purchases keep the same order.
  if (car == nullptr || picker == nullptr || !Charge(valorPinturaCarro)) return;
  PaintPreview(*car);
  PrefsExtension::SetColor(Key(car->sceneObject().name(), SaveKeys::kColorCarSuffix), picker->color());
  CloseSpecificPanel(BtnComprarPintura, {});
  // Cleared last, because PaintPreview above paints the body only while this flag is on.
  isPinturaCarro = false;
}

void ApplyColor::comprarPinturaRoda() {
  const DRV_CarControllerV3* car = vehicle.get();
  const MatizPicker* picker = mzp.get();
  if (car == nullptr || picker == nullptr || !Charge(valorPinturaRoda)) return;
  PaintPreview(*car);
  const std::string& name = car->sceneObject().name();
  engine::Prefs& prefs = Store();
  if (showsCustomWheel()) {
    // No separator between the wheel and the car: saves and cloud records
    // already hold keys of this form.
    const std::string key = std::to_string(rodaIdentifierPersonalizada) + std::to_string(car->carIdentifierNuvem) +
                            std::string(SaveKeys::kColorRodaPersonalizadaSuffix);
    // Written before the flag below turns true, so the colour stored is the one PaintPreview has
    // just shown. With the flag set first, a wheel's first painting would store
    // colorRodaPersonalizadaModi() instead.
    PrefsExtension::SetColor(
        key, isRodaPerPintada ? picker->colorRodaPersonalizadaModi() : picker->colorRodaPersonalizadaOriginal());
    isRodaPerPintada = true;
    prefs.SetInt(Key(name, SaveKeys::kRodaPerPintadaSuffix), 1);
  } else if (!rodaCompradaTunning && !rodaCompradaOriginal) {
    // The factory wheel has a single picker colour, so no painted flag is kept for it.
    PrefsExtension::SetColor(Key(name, SaveKeys::kColorRodaOriginalSuffix), picker->colorRodaOriginal());
  } else if (rodaCompradaOriginal) {
    // The wheel's code leads the key, so one car can hold a separate colour for each code. As
    // above, the flag changes only after the colour is stored.
    PrefsExtension::SetColor(
        siglaRodaCompradaOriginalSelecionada + Key(name, SaveKeys::kColorRodaCompradaOriSuffix),
        isRodaCompradaOriPintada ? picker->colorRodaOriginalCompradaModi() : picker->colorRodaOriginalComprada());
    isRodaCompradaOriPintada = true;
    prefs.SetInt(Key(name, SaveKeys::kRodaCompradaOriPintadaSuffix), 1);
  }
  CloseSpecificPanel(BtnComprarPinturaRoda, BtnVoltarPintRoda);
  isPinturaRoda = false;
}

void ApplyColor::comprarPinturaPinca() {
  const DRV_CarControllerV3* car = vehicle.get();
  const MatizPicker* picker = mzp.get();
  if (car == nullptr || picker == nullptr || !Charge(valorPinturaPinca)) return;
  PaintPreview(*car);
  PrefsExtension::SetColor(Key(car->sceneObject().name(), SaveKeys::kColorPincaFreioSuffix), picker->colorPinca());
  CloseSpecificPanel(BtnComprarPinturaPinca, BtnVoltarPintPinca);
  isPinturaPinca = false;
}

void ApplyColor::comprarPinturaInsulfilm() {
  const DRV_CarControllerV3* car = vehicle.get();
  const MatizPicker* picker = mzp2.get();
  if (car == nullptr || picker == nullptr || !Charge(valorPinturaInsulfilm)) return;
  PaintPreview(*car);
  PrefsExtension::SetColor(Key(car->sceneObject().name(), SaveKeys::kInsulfilmSuffix), picker->colorInsulfilm());
  // Follows the write, so a listener that reads the preferences finds the new colour.
  ColorDataChanged.Raise();
  Show(pnlInsulfilm, false);
  Show(pnlPersonalizaçãoEste, true);
  isPinturaInsulfilm = false;
}

// ============================================================================
// [SECTION] stored colours

void ApplyColor::ApplyStoredColors(const DRV_CarControllerV3& car) const {
  // Reads the preferences directly: the fields describe the car of the last tick, which need not
  // be the one being registered.
  const engine::Prefs& prefs = Store();
  const std::string& name = car.sceneObject().name();
  const int c = car.carIdentifierNuvem;
  const int s = prefs.GetInt(Key(name, SaveKeys::kSelectedRoda2Suffix), 0);
  const int o = prefs.GetInt(Key(name, SaveKeys::kSelectedRodaOriginalSuffix), 0);
  const std::string code = prefs.GetString(Key(name, SaveKeys::kSiglaRodaCompradaOriginalSelecionadaSuffix), "");
  // The target is a function so that the table look-up runs only for a stored colour; looked up in
  // advance, an unpainted wheel with an index outside its table would log an error. The HasKey
  // test leaves a part that was never painted in its present colour.
  const auto stored = [&](const std::string& key, auto&& target) {
    if (prefs.HasKey(key)) Paint(target(), PrefsExtension::GetColor(key));
  };
  stored(Key(name, SaveKeys::kColorCarSuffix), [&] { return BodyMaterial(c); });
  stored(Key(name, SaveKeys::kColorRodaOriginalSuffix), [&] { return FactoryWheelMaterial(c); });
  // Must match the key in comprarPinturaRoda: wheel 3 on car 12 gives "312" followed by the
  // suffix.
  stored(std::to_string(s) + std::to_string(c) + std::string(SaveKeys::kColorRodaPersonalizadaSuffix),
         [&] { return PerCar(CustomWheel(s), c); });
  stored(code + Key(name, SaveKeys::kColorRodaCompradaOriSuffix), [&] { return PerCar(OriginalWheel(o), c); });
  stored(Key(name, SaveKeys::kColorPincaFreioSuffix), [&] { return CaliperMaterial(c); });
  stored(Key(name, SaveKeys::kInsulfilmSuffix), [&] { return TintMaterial(c); });
}
