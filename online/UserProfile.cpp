/*
 * Carries the player's progress between the local preferences and the cloud save through working
 * records. For an upload, a builder reads preferences and scene objects into its record, which is
 * turned to JSON and handed to NuvemManager. A download first fills the record in
 * UserDataRetrieved; ApplyDownloaded writes it to the preferences later, while achievements are
 * written on arrival. Record slots are indexes of cars, wheels, tracks or lap times, so the
 * builder and the loader of a key must agree on indexes and preference names. fillFromShape sizes
 * the records and sets the part names the loader accepts.
 */
#include "online/UserProfile.h"

#include <cmath>

#include "appearance/ApplyColor.h"
#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "appearance/WheelShop.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RecordJson.h"
#include "engine/SceneObject.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "kit/PrefsExtension.h"
#include "online/CloudSaveRules.h"
#include "online/NuvemManager.h"
#include "online/StringExtensions.h"
#include "progress/SaveKeys.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/MapSelection.h"
#include "racing/RaceIds.h"

// [SECTION] helpers
// [SECTION] lifecycle and uploads
// [SECTION] download
// [SECTION] builders
// [SECTION] appliers

namespace {

using R = CloudSaveRules;
using K = SaveKeys;

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// The suffix follows the name directly, with no separator added. A builder and its loader must
// form the same text, or a downloaded value lands under a name nobody reads.
std::string Key(std::string_view name, std::string_view suffix) { return std::string(name) + std::string(suffix); }

// Writes element i, growing the array when the scene gave it too few slots.
template <typename V, typename X>
void Put(V& values, std::size_t i, X value) {
  // Indexes are identifiers, so they can come in any order and with gaps. With three elements and
  // i = 5 the array becomes six long, and slots 3 and 4 hold the type's zero value until their own
  // item is written.
  if (values.size() <= i) values.resize(i + 1);
  values[i] = value;
}

// Loaders ask this before reading a slot, because a downloaded array keeps the length it was
// uploaded with and can be shorter than the current list of cars or wheels.
template <typename V>
bool Has(const V& values, std::size_t i) {
  return i < values.size();
}

// The sub-record of a wheel, grown like Put.
template <typename V>
auto& Entry(V& values, std::size_t i) {
  // Growing can move the elements, so the returned reference holds only until the next growth;
  // callers use it within the same statement.
  if (values.size() <= i) values.resize(i + 1);
  return values[i];
}

void PutColor(std::vector<std::string>& texts, std::size_t i, engine::Color color) {
  // Gaps get the unset text instead of an empty one, because StoreColor skips exactly that text
  // when the record comes down. With two texts and i = 4, slots 2 and 3 become unset and slot 4
  // gets the colour.
  if (texts.size() <= i) texts.resize(i + 1, std::string(R::kUnsetColorText));
  texts[i] = R::ColorText(color);
}

// A missing key reads as 0 and so as false. Any other stored number counts as set, although
// SetFlag itself writes only 1 or 0.
bool IntSet(std::string_view key) { return Store().GetInt(key, 0) != 0; }

void SetFlag(std::string_view key, bool on) { Store().SetInt(key, on ? 1 : 0); }

// The car's slot, or none for a car without a usable identifier.
std::optional<std::size_t> CarSlot(const DRV_CarControllerV3& car) {
  // The test must come before the cast: -1 as std::size_t is the largest index there is.
  if (car.carIdentifierNuvem < 0) return std::nullopt;
  return static_cast<std::size_t>(car.carIdentifierNuvem);
}

// Supplies the default of a suspension value from the car itself, the field being picked by a
// pointer to member. A car with too few wheels, or with an empty wheel slot, gives 0.
float WheelValue(const DRV_CarControllerV3& car, std::size_t wheel, float DRV_WheelCollider::*field) {
  if (wheel >= car.wheels.size()) return 0;
  const DRV_WheelCollider* w = car.wheels[wheel].get();
  return w != nullptr ? w->*field : 0;
}

// These are indexes into car.wheels. The left wheel of an axle stands for the whole axle when a
// default is needed.
constexpr std::size_t kFrontLeft = 0;
constexpr std::size_t kRearLeft = 2;

// The pointer looks into the shop's own vector, so it is good only while the shop lives. Null
// means there is no shop, which the loops treat as an empty list.
const std::vector<ComprouRodaBluePrint>* Entries(const WheelShop* shop) {
  return shop != nullptr ? &shop->comprouRodaBluePrint : nullptr;
}

// A negative identifier gives the largest std::size_t, and adding 1 to it in Put or Entry would
// wrap to 0. Loops therefore call IsWheelSlot before they use the result.
std::size_t WheelSlot(const ComprouRodaBluePrint& entry) {
  return entry.rodaIdentifierNuvem < 0 ? static_cast<std::size_t>(-1)
                                       : static_cast<std::size_t>(entry.rodaIdentifierNuvem);
}

bool IsWheelSlot(const ComprouRodaBluePrint& entry) { return entry.rodaIdentifierNuvem >= 0; }

// A downloaded record replaces the working copy; false for a text that is
// no record (logged, quoting none of it).
template <typename T>
bool Take(std::string_view key, const std::string& text, T& record) {
  // The text is parsed into a separate value first, so one that fails leaves the previous record
  // whole.
  std::optional<T> parsed = engine::FromJson<T>(text);
  if (!parsed) {
    engine::Log::Warning("[UserProfile] the cloud record " + std::string(key) + " is no record; it is skipped");
    return false;
  }
  record = std::move(*parsed);
  return true;
}

}  // namespace

// ============================================================================
// [SECTION] lifecycle and uploads

void UserProfile::fillFromShape(const CloudSaveShape& shape) {
  // Negative counts are raised to 0, because a negative int cast to std::size_t would ask for a
  // huge array. All the records are rebuilt here, so values built or downloaded earlier are gone
  // afterwards.
  const auto cars = static_cast<std::size_t>(std::max(0, shape.carSlots));
  const auto unset = std::string(R::kUnsetColorText);
  profileData = ProfileData{};
  carData = CarData{.potenciaPF = std::vector<int>(cars),
                    .torquePF = std::vector<float>(cars),
                    .pesoPF = std::vector<int>(cars),
                    .isUnlockedPF = std::vector<bool>(cars),
                    .comprouSuspensaoPF = std::vector<bool>(cars)};
  mapData = MapData{.isUnlockedMapPF = std::vector<bool>(static_cast<std::size_t>(std::max(0, shape.trackCount)))};
  customizationData = CustomizationData{};
  CustomizationData& c = customizationData;
  // Sizes the float arrays in one pass. A field left out of this list would stay empty, and its
  // loader would write nothing for it until a builder or a download had filled it.
  for (std::vector<float>* floats :
       {&c.maxspeedPF, &c.maxEngineTorquePF, &c.brakeTorquePF, &c.gearShiftingDelayPF, &c.finalRatioPF,
        &c.FrontCamberPF, &c.RearCamberPF, &c.FrontSuspensionsDistancePF, &c.RearSuspensionsDistancePF,
        &c.FrontOffsetPF, &c.RearOffsetPF, &c.SetSHStrengthPF, &c.engineInertiaPF}) {
    floats->assign(cars, 0.0F);
  }
  c.PesoPF.assign(cars, 0);
  for (std::vector<bool>* flags : {&c.SH2, &c.NOS, &c.Turbo, &c.ExhaustFlame}) flags->assign(cars, false);
  for (const std::string& part : shape.parts) {
    c.pecaModificacao.push_back(
        {.nomePeca = part, .isCompradoPeca = std::vector<bool>(cars), .isDesinstaladoPeca = std::vector<bool>(cars)});
  }
  // Kept apart from pecaModificacao, because a download replaces that list while
  // LoadCustomizationDataGame needs the game's own names to check it against.
  parts_ = shape.parts;
  const auto custom = static_cast<std::size_t>(std::max(0, shape.customWheels));
  const auto original = static_cast<std::size_t>(std::max(0, shape.originalWheels));
  // The wheel lists are nested by wheel first and by car second. Two custom wheels and three cars
  // give two entries of three flags each, and the flag of wheel 1 for car 2 is
  // rodaPersonalizadaNuvem[1].isComprouRodaPersonalizada[2].
  wheelData =
      WheelData{.rodaPersonalizadaNuvem = std::vector<RodaPersonalizadaNuvem>(custom, {std::vector<bool>(cars)}),
                .rodaOriginalNuvem = std::vector<RodaOriginalNuvem>(original, {std::vector<bool>(cars)}),
                .indexRodaPersonalizada = std::vector<int>(cars),
                .rodaCompradaPersonalizada = std::vector<bool>(cars),
                .indexSelecionarRoda = std::vector<int>(cars),
                .indexRodaOriginal = std::vector<int>(cars),
                .compradoSiglaRodaOriginal = std::vector<std::string>(cars),
                .rodaCompradaOriginal = std::vector<bool>(cars)};
  // Every colour starts as the unset text, so a slot no builder has filled is skipped on download
  // instead of painting the car.
  const std::vector<std::string> unsetColours(cars, unset);
  colorData =
      ColorData{.materialCarroPF = unsetColours,
                .materialRodaOriginalPF = unsetColours,
                .materialPincaFreioPF = unsetColours,
                .materialInsulfilmPF = unsetColours,
                .isRodaPerPintada = std::vector<bool>(cars),
                .isRodaCompradaOriPintada = std::vector<bool>(cars),
                .colorRodaCompradaOriNuvem = std::vector<ColorRodaCompradaOriNuvem>(original, {unsetColours}),
                .colorRodaPersonalizadaNuvem = std::vector<ColorRodaPersonalizadaNuvem>(custom, {unsetColours})};
  lapTimeData = LapTimeData{};
  for (const bool three : shape.lapTimeTracks) {
    // The length depends on whether the track has three layouts. The placeholders are the same
    // texts LapTimeDataGame uses for a missing time, so a fresh record and one built without any
    // times look alike.
    const auto n = static_cast<std::size_t>(R::LapTimeLength(three));
    lapTimeData.MapsLapTime.push_back({.BestMinutosTxtPF = std::vector<std::string>(n, "-"),
                                       .BestSegundosTxtPF = std::vector<std::string>(n, "--. ---")});
  }
  moneyData = MoneyData{};
}

void UserProfile::Wake() { Instance = this; }

void UserProfile::Teardown() {
  // If another profile has woken since, Instance already points to that one and must stay.
  if (Instance.get() == this) Instance = nullptr;
}

void UserProfile::Shown() {
  // The handlers hold a Ref and test it before each call, so an event that comes after the profile
  // is gone does nothing. The handles that Add returns are kept, as Hidden needs them to
  // unsubscribe.
  engine::Ref<UserProfile> self(*this);
  retrieved_ =
      NuvemManager::OnUserDataRetrieved.Add([self](const std::string& key, const std::optional<std::string>& value) {
        if (UserProfile* p = self.get()) p->UserDataRetrieved(key, value);
      });
  // The wheel shops and the paint shop announce what they stored; the
  // matching record goes up at once.
  wheelsChanged_ = WheelShop::WheelDataChanged.Add([self] {
    if (UserProfile* p = self.get()) p->SetWheelData();
  });
  colorsChanged_ = ApplyColor::ColorDataChanged.Add([self] {
    if (UserProfile* p = self.get()) p->SetColorData();
  });
}

// Undoes Shown. Without the removal, showing the component again would add a second set of
// handlers, and each wheel or colour change would be uploaded twice. The handles are cleared so
// that no old one is kept.
void UserProfile::Hidden() {
  NuvemManager::OnUserDataRetrieved.Remove(retrieved_);
  WheelShop::WheelDataChanged.Remove(wheelsChanged_);
  ApplyColor::ColorDataChanged.Remove(colorsChanged_);
  retrieved_ = wheelsChanged_ = colorsChanged_ = {};
}

void UserProfile::Send(std::string_view key, const std::string& text) {
  // Built even with nobody logged in; the manager sends only with a login.
  if (NuvemManager* manager = NuvemManager::Instance.get()) manager->SetUserData(std::string(key), text);
}

// Called by the builders of settings, purchases and colours, so the balance goes up along with
// what was bought from it. The call comes inside the builder, so the money record is sent before
// the builder's own record.
void UserProfile::WithMoney() {
  moneyData.qntDinheiroPF = Store().GetInt(K::kQtdDinheiro, 0);
  SetMoneyData();
}

void UserProfile::SetMoneyData() {
  // Read again because SetMoneyData can also be called alone, and the balance in the preferences
  // is the one that counts.
  moneyData.qntDinheiroPF = Store().GetInt(K::kQtdDinheiro, 0);
  Send(R::kMoneyData, engine::ToJson(moneyData));
}

void UserProfile::SetUserData() {
  // The profile comes from preferences alone, so no Buildable test is needed. The build already
  // sends the money record through WithMoney; the profile follows it.
  ProfileDataGame();
  Send(R::kProfileData, engine::ToJson(profileData));
}

// The record is a reference to the member that build fills, so it has to be turned to JSON after
// the build; a copy taken earlier would send the old values. Buildable comes first because a
// builder without its scene object skips its loop, and the stale working record would then replace
// the cloud copy.
template <class Record>
void UserProfile::BuildAndSend(std::string_view key, void (UserProfile::*build)(), const Record& record) {
  if (!Buildable(key)) return;
  (this->*build)();
  Send(key, engine::ToJson(record));
}

void UserProfile::SetCarData() { BuildAndSend(R::kCarData, &UserProfile::CarDataGame, carData); }

void UserProfile::SetMapData() { BuildAndSend(R::kMapData, &UserProfile::MapDataGame, mapData); }

void UserProfile::SetCustomizationData() {
  BuildAndSend(R::kCustomizationData, &UserProfile::CustomizationDataGame, customizationData);
}

void UserProfile::SetWheelData() { BuildAndSend(R::kWheelData, &UserProfile::WheelDataGame, wheelData); }

void UserProfile::SetColorData() { BuildAndSend(R::kColorData, &UserProfile::ColorDataGame, colorData); }

void UserProfile::SetLapTimeData() { BuildAndSend(R::kLapTimeData, &UserProfile::LapTimeDataGame, lapTimeData); }

void UserProfile::SetConquistaData() {
  // Does not use BuildAndSend, because the achievement list is made anew and returned instead of
  // being kept in a member. No money record goes with it.
  if (!Buildable(R::kConquistaData)) return;
  Send(R::kConquistaData, engine::ToJson(ConquistaDataGame()));
}

// Tells whether the scene holds what the builder of this key reads. Keys without a rule below
// pass, as found starts true. A refusal is logged and reported to the manager, so this is more
// than a plain query although it is const.
bool UserProfile::Buildable(std::string_view key) const {
  bool found = true;
  if (key == R::kCarData) found = DRV_CarSelectionExample::instance.get() != nullptr;
  // These three records read names and live values from spawned cars, so an empty dealership is
  // not enough. The car record reads only the dealership's list and needs no spawned car.
  if (key == R::kCustomizationData || key == R::kWheelData || key == R::kColorData) found = !SpawnedCars().empty();
  if (key == R::kMapData || key == R::kLapTimeData) found = MapSelection::Instance.get() != nullptr;
  if (key == R::kConquistaData) found = GerenciadorConquistas::Instancia.get() != nullptr;
  if (!found) {
    engine::Log::Warning("[UserProfile] " + std::string(key) +
                         " is not built in this scene; the cloud copy is left as it is");
    if (NuvemManager* manager = NuvemManager::Instance.get()) manager->UploadNotBuilt(std::string(key));
  }
  return found;
}

// ============================================================================
// [SECTION] download

void UserProfile::GetUserData() {
  if (NuvemManager* manager = NuvemManager::Instance.get()) manager->GetUserData(std::string(R::kProfileData));
}

void UserProfile::UserDataRetrieved(const std::string& key, const std::optional<std::string>& value) {
  // The mark is dropped before anything else, so a missing value or an unreadable text does not
  // leave the key marked from an earlier download.
  received_.erase(key);
  if (!value) return;
  bool taken = false;
  if (key == R::kProfileData) {
    taken = Take(key, *value, profileData);
  } else if (key == R::kCarData) {
    taken = Take(key, *value, carData);
  } else if (key == R::kMapData) {
    taken = Take(key, *value, mapData);
  } else if (key == R::kCustomizationData) {
    taken = Take(key, *value, customizationData);
  } else if (key == R::kWheelData) {
    taken = Take(key, *value, wheelData);
  } else if (key == R::kColorData) {
    taken = Take(key, *value, colorData);
  } else if (key == R::kLapTimeData) {
    taken = Take(key, *value, lapTimeData);
  } else if (key == R::kMoneyData) {
    taken = Take(key, *value, moneyData);
  } else if (key == R::kConquistaData) {
    // Achievements have no working record: they go straight to the preferences. The variable taken
    // stays false, so the key is not marked as received and ApplyDownloaded has no branch for it.
    LoadConquistaDataGame(*value);
  }
  if (taken) received_.insert(key);
}

// Applying is kept apart from receiving because some loaders need scene objects. LoadCarDataGame,
// for one, returns without writing when there is no dealership, so the caller has to pick a moment
// when it exists. The mark is not cleared here.
void UserProfile::ApplyDownloaded(std::string_view key) {
  if (!Received(key)) return;
  if (key == R::kProfileData) LoadProfileDataGame();
  if (key == R::kCarData) LoadCarDataGame();
  if (key == R::kMapData) LoadMapDataGame();
  if (key == R::kCustomizationData) LoadCustomizationDataGame();
  if (key == R::kWheelData) LoadWheelDataGame();
  if (key == R::kColorData) LoadColorDataGame();
  if (key == R::kLapTimeData) LoadLapTimeDataGame();
  if (key == R::kMoneyData) LoadMoneyDataGame();
}

// Lists the preference names that count as achievements, for both upload and download. Without a
// GerenciadorConquistas the list is empty.
std::vector<std::string> UserProfile::ConquistaKeys() {
  std::vector<std::string> keys;
  const GerenciadorConquistas* manager = GerenciadorConquistas::Instancia.get();
  if (manager == nullptr) return keys;
  for (const MapConquistas& track : manager->mapas) {
    for (const ConquistaClasse& row : track.conquistas) {
      // A track with one layout uses layout number 0; the others count from 1. With three layouts
      // a class gets two task keys for each of layouts 1, 2 and 3 and one claim key, seven in all;
      // with one layout it gets three.
      const int first = track.qtdTracados == 1 ? 0 : 1;
      const int last = track.qtdTracados == 1 ? 0 : track.qtdTracados;
      for (int layout = first; layout <= last; ++layout) {
        keys.push_back(GerenciadorConquistas::ChaveTarefa(track.nomeMapa, row.classeVeiculo, layout, 1));
        keys.push_back(GerenciadorConquistas::ChaveTarefa(track.nomeMapa, row.classeVeiculo, layout, 2));
      }
      keys.push_back(GerenciadorConquistas::ChaveResgatado(track.nomeMapa, row.classeVeiculo));
    }
  }
  return keys;
}

void UserProfile::LoadConquistaDataGame(const std::string& json) {
  if (json.empty()) return;
  const std::optional<ConquistaDataContainer> container = engine::FromJson<ConquistaDataContainer>(json);
  if (!container) {
    engine::Log::Warning("[UserProfile] the cloud record ConquistaData is no record; it is skipped");
    return;
  }
  // Only the achievement keys: a crafted record must not reach the wallet or
  // the account.
  const std::vector<std::string> known = ConquistaKeys();
  // The set holds views into the strings of known, so known must outlive it and stay unchanged.
  // When known is empty, every entry of the record is refused.
  const std::set<std::string_view> allowed(known.begin(), known.end());
  int refused = 0;
  for (const ConquistaEntry& entry : container->entries) {
    if (allowed.contains(entry.key)) {
      Store().SetInt(entry.key, entry.value);
    } else {
      ++refused;
    }
  }
  if (refused > 0) {
    engine::Log::Warning("[UserProfile] " + std::to_string(refused) +
                         " entries of ConquistaData are no achievement keys; they are not written");
  }
  // Saved once after the loop, so the accepted entries are stored together and not one by one.
  Store().Save();
}

// Reports a text with too few parts but still returns the colour the reader settled on, so callers
// always get a value.
engine::Color UserProfile::StringToColor(const std::string& text) {
  const R::ReadColor read = R::ReadColorText(text);
  if (read.reading == R::ColorReading::kTooFewParts) engine::Log::Error("Invalid saved color string.");
  return read.color;
}

// Builds a new list on each call and drops references whose car is gone. The pointers are plain
// ones, meant for use at once and not for keeping.
std::vector<DRV_CarControllerV3*> UserProfile::SpawnedCars() {
  std::vector<DRV_CarControllerV3*> cars;
  DRV_CarSelectionExample* dealership = DRV_CarSelectionExample::instance.get();
  if (dealership == nullptr) return cars;
  for (const engine::Ref<DRV_CarControllerV3>& car : dealership->_spawnedVehicles) {
    if (DRV_CarControllerV3* c = car.get()) cars.push_back(c);
  }
  return cars;
}

// ============================================================================
// [SECTION] builders

void UserProfile::ProfileDataGame() {
  engine::Prefs& prefs = Store();
  moneyData.qntDinheiroPF = prefs.GetInt(K::kQtdDinheiro, 0);
  ProfileData& p = profileData;
  p.setlinguagemPF = prefs.GetInt(K::kSetLanguageDropdown, 0);
  p.setUnitsVelocidadePF = prefs.GetInt(K::kSetUnits, 0);
  p.setUnitsTorquePF = prefs.GetInt(K::kSetTorqueUnits, 0);
  p.setQualityPF = prefs.GetInt(K::kQuality, 1);
  p.setMobileControllerPF = prefs.GetInt(K::kSetMobileController, 1);
  // Stored as a float by the settings screen; the record carries it whole.
  p.setSensitivityPF = prefs.GetType(K::kSensitivity) == engine::PrefType::Int
                           ? prefs.GetInt(K::kSensitivity, 2)
                           : static_cast<int>(std::lround(prefs.GetFloat(K::kSensitivity, 2.0F)));
  p.setAceleradorPF = prefs.GetInt(K::kSetAcelerador, 0);
  p.setBrakePF = prefs.GetInt(K::kSetBrake, 0);
  p.setTransmissionPF = prefs.GetInt(K::kSetTransmission, 0);
  p.setFpsPF = prefs.GetInt(K::kFps, 1);
  p.recompensaYoutubePF = IntSet(K::kYoutube);
  p.recompensaInstagramPF = IntSet(K::kInstagram);
  p.atualizou_1_4PF = IntSet(K::kAtt14Done);
  WithMoney();
}

void UserProfile::CarDataGame() {
  // Cars are keyed by nomeCar and placed by carIdentifier. A car without stored upgrades is
  // recorded with the figures of its blueprint, so the record holds usable numbers for it.
  engine::Prefs& prefs = Store();
  if (DRV_CarSelectionExample* dealership = DRV_CarSelectionExample::instance.get()) {
    for (const CarBluePrint& car : dealership->cars) {
      if (car.carIdentifier < 0) continue;
      const auto i = static_cast<std::size_t>(car.carIdentifier);
      Put(carData.potenciaPF, i, prefs.GetInt(Key(car.nomeCar, K::kPotenciaSuffix), car.potencia));
      Put(carData.torquePF, i, prefs.GetFloat(Key(car.nomeCar, K::kTorqueSuffix), car.torque));
      Put(carData.pesoPF, i, prefs.GetInt(Key(car.nomeCar, K::kPesoSuffix), car.peso));
      // The car's bare name, with no suffix, is the key of its unlock flag.
      Put(carData.isUnlockedPF, i, IntSet(car.nomeCar));
      Put(carData.comprouSuspensaoPF, i, IntSet(Key(car.nomeCar, K::kSuspensaoSuffix)));
    }
  }
  WithMoney();
}

void UserProfile::MapDataGame() {
  if (MapSelection* menu = MapSelection::Instance.get()) {
    // The slot is the position in menu->map, so a change in the order of that list would move the
    // unlock flags of existing records to other tracks.
    for (std::size_t i = 0; i < menu->map.size(); ++i) Put(mapData.isUnlockedMapPF, i, IntSet(menu->map[i].nomeMap));
  }
  WithMoney();
}

void UserProfile::CustomizationDataGame() {
  engine::Prefs& prefs = Store();
  CustomizationData& d = customizationData;
  // Names come from the scene object and slots from carIdentifierNuvem, where CarDataGame uses
  // nomeCar and carIdentifier. The loader must follow the same pair.
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    if (!slot) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    // The second argument is what gets recorded when the player has never tuned the value: the
    // live car's own figure where one is passed, otherwise 0.
    const auto f = [&](std::string_view suffix, float def) { return prefs.GetFloat(Key(name, suffix), def); };
    const engine::Body* body = car->rigidbody();
    Put(d.maxspeedPF, i, f(K::kMaximumSpeedSuffix, 0));
    Put(d.maxEngineTorquePF, i, f(K::kMaximumTorqueSuffix, 0));
    Put(d.brakeTorquePF, i, f(K::kMaximumBrakeSuffix, 0));
    // The mass is cut to whole units when it serves as the default, so 1250.7 is recorded as 1250.
    Put(d.PesoPF, i, prefs.GetInt(Key(name, K::kPesoCarSuffix), body != nullptr ? static_cast<int>(body->mass()) : 0));
    Put(d.gearShiftingDelayPF, i, f(K::kGearShiftingDelaySuffix, car->gearShiftingDelay));
    Put(d.finalRatioPF, i, f(K::kFinalRatioSuffix, 0));
    Put(d.FrontCamberPF, i, f(K::kFrontCamberSuffix, WheelValue(*car, kFrontLeft, &DRV_WheelCollider::camber)));
    Put(d.RearCamberPF, i, f(K::kRearCamberSuffix, WheelValue(*car, kRearLeft, &DRV_WheelCollider::camber)));
    Put(d.FrontSuspensionsDistancePF, i,
        f(K::kFrontSuspensionsDistanceSuffix, WheelValue(*car, kFrontLeft, &DRV_WheelCollider::suspensionDistance)));
    Put(d.RearSuspensionsDistancePF, i,
        f(K::kRearSuspensionsDistanceSuffix, WheelValue(*car, kRearLeft, &DRV_WheelCollider::suspensionDistance)));
    Put(d.FrontOffsetPF, i, f(K::kFrontOffsetSuffix, WheelValue(*car, kFrontLeft, &DRV_WheelCollider::offset)));
    Put(d.RearOffsetPF, i, f(K::kRearOffsetSuffix, WheelValue(*car, kRearLeft, &DRV_WheelCollider::offset)));
    Put(d.SetSHStrengthPF, i, f(K::kSHStrengthSuffix, car->steerHelperLinearVelStrength));
    Put(d.SH2, i, PrefsExtension::GetBool(Key(name, K::kSH2Suffix), car->steeringHelper));
    Put(d.NOS, i, PrefsExtension::GetBool(Key(name, K::kNOSSuffix), false));
    Put(d.Turbo, i, PrefsExtension::GetBool(Key(name, K::kTurboSuffix), false));
    Put(d.ExhaustFlame, i, PrefsExtension::GetBool(Key(name, K::kExhaustFlameSuffix), false));
    // The record's own part list decides which keys are read. It comes from fillFromShape or from
    // the last customization download.
    for (PecaModificacaoBluePrint& part : d.pecaModificacao) {
      Put(part.isCompradoPeca, i, IntSet(Key(name, part.nomePeca)));
      // Three pieces are joined here: car name, part name and the uninstalled suffix.
      // LoadCustomizationDataGame builds the same text from its key.
      Put(part.isDesinstaladoPeca, i, IntSet(Key(name, part.nomePeca) + std::string(K::kDesinstaladoSuffix)));
    }
    Put(d.engineInertiaPF, i, f(K::kEngineInertiaSuffix, car->engineInertia));
  }
  WithMoney();
}

void UserProfile::WheelDataGame() {
  engine::Prefs& prefs = Store();
  WheelData& w = wheelData;
  // Either shop may be absent. Its list is then skipped, and the purchase flags already in the
  // record go up as they are.
  const std::vector<ComprouRodaBluePrint>* custom = Entries(ComprarRoda.get());
  const std::vector<ComprouRodaBluePrint>* original = Entries(ComprarRodaOriginal.get());
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    if (!slot) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    Put(w.indexRodaPersonalizada, i, prefs.GetInt(Key(name, K::kSelectedRoda2Suffix), 0));
    Put(w.rodaCompradaPersonalizada, i, IntSet(Key(name, K::kRodaComprada2Suffix)));
    Put(w.indexSelecionarRoda, i, prefs.GetInt(Key(name, K::kIndexSelecionarRodaSuffix), 0));
    Put(w.indexRodaOriginal, i, prefs.GetInt(Key(name, K::kSelectedRodaOriginalSuffix), 0));
    Put(w.compradoSiglaRodaOriginal, i, prefs.GetString(Key(name, K::kSiglaRodaCompradaOriginalSelecionadaSuffix), ""));
    Put(w.rodaCompradaOriginal, i, IntSet(Key(name, K::kRodaCompradaOriginalSuffix)));
    // The conditional yields a temporary vector, a copy of the shop's list or an empty one, and
    // the range-for keeps it alive until the loop ends. References to e must not be kept beyond
    // that.
    for (const ComprouRodaBluePrint& e : custom != nullptr ? *custom : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e)) continue;
      // Grows at both levels: Entry makes room for the wheel, and Put makes room for the car
      // within it. The purchase key is the car name followed by the wheel's compradoSigla.
      Put(Entry(w.rodaPersonalizadaNuvem, WheelSlot(e)).isComprouRodaPersonalizada, i,
          IntSet(Key(name, e.compradoSigla)));
    }
    for (const ComprouRodaBluePrint& e : original != nullptr ? *original : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e)) continue;
      Put(Entry(w.rodaOriginalNuvem, WheelSlot(e)).isComprouRodaOriginal, i, IntSet(Key(name, e.compradoSigla)));
    }
  }
  WithMoney();
}

void UserProfile::ColorDataGame() {
  ColorData& c = colorData;
  // The custom and the original wheels keep their colours in separate lists, each first by wheel
  // and then by car, as in the wheel record.
  const std::vector<ComprouRodaBluePrint>* custom = Entries(ComprarRoda.get());
  const std::vector<ComprouRodaBluePrint>* original = Entries(ComprarRodaOriginal.get());
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    if (!slot) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    PutColor(c.materialCarroPF, i, PrefsExtension::GetColor(Key(name, K::kColorCarSuffix)));
    PutColor(c.materialRodaOriginalPF, i, PrefsExtension::GetColor(Key(name, K::kColorRodaOriginalSuffix)));
    PutColor(c.materialPincaFreioPF, i, PrefsExtension::GetColor(Key(name, K::kColorPincaFreioSuffix)));
    PutColor(c.materialInsulfilmPF, i, PrefsExtension::GetColor(Key(name, K::kInsulfilmSuffix)));
    Put(c.isRodaPerPintada, i, IntSet(Key(name, K::kRodaPerPintadaSuffix)));
    Put(c.isRodaCompradaOriPintada, i, IntSet(Key(name, K::kRodaCompradaOriPintadaSuffix)));
    for (const ComprouRodaBluePrint& e : original != nullptr ? *original : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e)) continue;
      // The wheel's compradoSigla comes before the car name in this key, the reverse of the
      // purchase flag's order. LoadColorDataGame must join the pieces the same way.
      PutColor(Entry(c.colorRodaCompradaOriNuvem, WheelSlot(e)).materialRodaPerModficado, i,
               PrefsExtension::GetColor(e.compradoSigla + Key(name, K::kColorRodaCompradaOriSuffix)));
    }
    for (const ComprouRodaBluePrint& e : custom != nullptr ? *custom : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e)) continue;
      // This key is made from the wheel's and the car's identifiers, not from the car's name, and
      // comes from the wheel shop's own function so that both sides share one format.
      PutColor(Entry(c.colorRodaPersonalizadaNuvem, WheelSlot(e)).materialRodaPerModficado, i,
               PrefsExtension::GetColor(
                   ::ComprarRoda::CustomColourKey(std::to_string(e.rodaIdentifierNuvem), car->carIdentifierNuvem)));
    }
  }
  WithMoney();
}

namespace {

// The two best-time keys of element i of a track's arrays.
struct LapKeys {
  std::string minutes;
  std::string seconds;
  std::string minutesInt;
  std::string secondsFloat;
};

LapKeys LapKeysOf(const std::string& track, bool threeLayouts, int i, int n) {
  // The position in the flat array is turned into class, idSpaw and idTracado by the shared slot
  // rule, which also needs the array length and the track's kind. The builder and the loader both
  // come through here, so element i means the same lap time in both directions.
  const CloudSaveRules::LapSlot s = CloudSaveRules::LapTimeSlot(i, n, threeLayouts, track);
  const std::string_view letter = RaceIds::kClassLetters[static_cast<std::size_t>(s.classIndex)];
  const auto key = [&](std::string_view prefix) {
    return RaceIds::BestTimeKey(prefix, track, letter, s.idSpaw, s.idTracado);
  };
  // The same lap time is kept under four keys, as two texts and as two numbers. The upload reads
  // only the texts; the download writes all four.
  return {key(K::kBestTimeMinutos), key(K::kBestTimeSegundos), key(K::kBestTimeMinutosInt),
          key(K::kBestTimeSegundosFloat)};
}

// Each track of a menu's two lists, with its kind.
template <typename F>
void ForEachLapTrack(const MapSelection& menu, F&& f) {
  // When f returns false, only the list being walked ends; the other list is still visited.
  for (const Maps3TracadosBluePrint& t : menu.mapsCom3Tracados) {
    if (!f(t.nomeMap, t.indexMap, true)) break;
  }
  for (const Maps1TracadoBluePrint& t : menu.mapsCom1Tracado) {
    if (!f(t.nomeMap, t.indexMap, false)) break;
  }
}

}  // namespace

void UserProfile::LapTimeDataGame() {
  const MapSelection* menu = MapSelection::Instance.get();
  if (menu == nullptr) return;
  engine::Prefs& prefs = Store();
  // The track's own indexMap picks its slot, not its place in the menu lists, so the tracks with
  // three layouts and those with one share a single array.
  ForEachLapTrack(*menu, [&](const std::string& track, int index, bool three) {
    // A track without a slot in the record is passed over and the walk goes on. Slots are not
    // added here, so the array keeps the size given by fillFromShape or by the last download.
    if (index < 0 || !Has(lapTimeData.MapsLapTime, static_cast<std::size_t>(index))) return true;
    LapTimeMaps& m = lapTimeData.MapsLapTime[static_cast<std::size_t>(index)];
    // Both arrays are read for every element, so the shorter one decides.
    const auto n = static_cast<int>(std::min(m.BestMinutosTxtPF.size(), m.BestSegundosTxtPF.size()));
    for (int i = 0; i < n; ++i) {
      const LapKeys keys = LapKeysOf(track, three, i, n);
      m.BestMinutosTxtPF[static_cast<std::size_t>(i)] = prefs.GetString(keys.minutes, "-");
      m.BestSegundosTxtPF[static_cast<std::size_t>(i)] = prefs.GetString(keys.seconds, "--. ---");
    }
    return true;
  });
}

ConquistaDataContainer UserProfile::ConquistaDataGame() const {
  ConquistaDataContainer container;
  for (std::string& key : ConquistaKeys()) {
    // The value has to be read before the key is moved into the entry, since the moved string can
    // no longer be relied on. Tasks never done are sent as 0.
    const int value = Store().GetInt(key, 0);
    container.entries.push_back({.key = std::move(key), .value = value});
  }
  return container;
}

// ============================================================================
// [SECTION] appliers

void UserProfile::LoadProfileDataGame() {
  // The balance is not written here although ProfileDataGame refreshes it; LoadMoneyDataGame
  // handles that under its own key. The units, controls and reward flags overwrite whatever is
  // stored locally.
  engine::Prefs& prefs = Store();
  const ProfileData& p = profileData;
  prefs.SetInt(K::kSetLanguageDropdown, p.setlinguagemPF);
  prefs.SetInt(K::kSetUnits, p.setUnitsVelocidadePF);
  prefs.SetInt(K::kSetTorqueUnits, p.setUnitsTorquePF);
  prefs.SetInt(K::kQuality, p.setQualityPF);
  // The settings screen reads a float.
  prefs.SetFloat(K::kSensitivity, static_cast<float>(p.setSensitivityPF));
  prefs.SetInt(K::kSetAcelerador, p.setAceleradorPF);
  prefs.SetInt(K::kSetBrake, p.setBrakePF);
  prefs.SetInt(K::kSetTransmission, p.setTransmissionPF);
  prefs.SetInt(K::kSetMobileController, p.setMobileControllerPF);
  SetFlag(K::kYoutube, p.recompensaYoutubePF);
  SetFlag(K::kInstagram, p.recompensaInstagramPF);
  prefs.SetInt(K::kFps, p.setFpsPF);
  SetFlag(K::kAtt14Done, p.atualizou_1_4PF);
}

void UserProfile::LoadCarDataGame() {
  engine::Prefs& prefs = Store();
  const DRV_CarSelectionExample* dealership = DRV_CarSelectionExample::instance.get();
  if (dealership == nullptr) return;
  const CarData& d = carData;
  // The power array decides whether the record knows a car at all. The other arrays are tested one
  // by one, as each can have a different length, and a missing slot leaves the local value
  // untouched.
  for (const CarBluePrint& car : dealership->cars) {
    if (car.carIdentifier < 0) continue;
    const auto i = static_cast<std::size_t>(car.carIdentifier);
    if (!Has(d.potenciaPF, i)) continue;  // a car the record does not know yet
    prefs.SetInt(Key(car.nomeCar, K::kPotenciaSuffix), d.potenciaPF[i]);
    if (Has(d.torquePF, i)) prefs.SetFloat(Key(car.nomeCar, K::kTorqueSuffix), d.torquePF[i]);
    if (Has(d.pesoPF, i)) prefs.SetInt(Key(car.nomeCar, K::kPesoSuffix), d.pesoPF[i]);
    if (Has(d.isUnlockedPF, i)) SetFlag(car.nomeCar, d.isUnlockedPF[i]);
    if (Has(d.comprouSuspensaoPF, i)) SetFlag(Key(car.nomeCar, K::kSuspensaoSuffix), d.comprouSuspensaoPF[i]);
  }
}

void UserProfile::LoadMapDataGame() {
  const MapSelection* menu = MapSelection::Instance.get();
  if (menu == nullptr) return;
  // The shorter of the two lists sets the end, so tracks added after the record was made keep
  // their local state.
  for (std::size_t i = 0; i < menu->map.size() && i < mapData.isUnlockedMapPF.size(); ++i) {
    SetFlag(menu->map[i].nomeMap, mapData.isUnlockedMapPF[i]);
  }
}

void UserProfile::LoadCustomizationDataGame() {
  engine::Prefs& prefs = Store();
  const CustomizationData& d = customizationData;
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    // The top speed array stands for the whole record here: a car beyond its end is skipped, even
    // if another array reaches further.
    if (!slot || !Has(d.maxspeedPF, *slot)) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    // Writes one value only when its array reaches this car, so a shorter array leaves the stored
    // setting alone.
    const auto putFloat = [&](std::string_view suffix, const std::vector<float>& values) {
      if (Has(values, i)) prefs.SetFloat(Key(name, suffix), values[i]);
    };
    putFloat(K::kMaximumSpeedSuffix, d.maxspeedPF);
    putFloat(K::kMaximumTorqueSuffix, d.maxEngineTorquePF);
    putFloat(K::kMaximumBrakeSuffix, d.brakeTorquePF);
    if (Has(d.PesoPF, i)) prefs.SetInt(Key(name, K::kPesoCarSuffix), d.PesoPF[i]);
    putFloat(K::kGearShiftingDelaySuffix, d.gearShiftingDelayPF);
    putFloat(K::kFinalRatioSuffix, d.finalRatioPF);
    putFloat(K::kFrontCamberSuffix, d.FrontCamberPF);
    putFloat(K::kRearCamberSuffix, d.RearCamberPF);
    putFloat(K::kFrontSuspensionsDistanceSuffix, d.FrontSuspensionsDistancePF);
    putFloat(K::kRearSuspensionsDistanceSuffix, d.RearSuspensionsDistancePF);
    putFloat(K::kFrontOffsetSuffix, d.FrontOffsetPF);
    putFloat(K::kRearOffsetSuffix, d.RearOffsetPF);
    putFloat(K::kSHStrengthSuffix, d.SetSHStrengthPF);
    // These four are written with PrefsExtension::SetBool because CustomizationDataGame reads them
    // with GetBool. The part flags below use SetFlag, which pairs with IntSet.
    const struct {
      std::string_view suffix;
      const std::vector<bool>& values;
    } flags[] = {{K::kSH2Suffix, d.SH2},
                 {K::kNOSSuffix, d.NOS},
                 {K::kTurboSuffix, d.Turbo},
                 {K::kExhaustFlameSuffix, d.ExhaustFlame}};
    for (const auto& flag : flags) {
      if (Has(flag.values, i)) PrefsExtension::SetBool(Key(name, flag.suffix), flag.values[i]);
    }
    // An older record without inertia writes none.
    if (Has(d.engineInertiaPF, i)) prefs.SetFloat(Key(name, K::kEngineInertiaSuffix), d.engineInertiaPF[i]);
    for (const PecaModificacaoBluePrint& part : d.pecaModificacao) {
      // Only the parts this game sells: the record's names are keys.
      if (std::find(parts_.begin(), parts_.end(), part.nomePeca) == parts_.end()) continue;
      const std::string key = Key(name, part.nomePeca);
      // Bought and uninstalled are separate flags, so a part can be owned and still be off the
      // car.
      if (Has(part.isCompradoPeca, i)) SetFlag(key, part.isCompradoPeca[i]);
      if (Has(part.isDesinstaladoPeca, i))
        SetFlag(key + std::string(K::kDesinstaladoSuffix), part.isDesinstaladoPeca[i]);
    }
  }
}

void UserProfile::LoadWheelDataGame() {
  engine::Prefs& prefs = Store();
  const WheelData& w = wheelData;
  const std::vector<ComprouRodaBluePrint>* custom = Entries(ComprarRoda.get());
  const std::vector<ComprouRodaBluePrint>* original = Entries(ComprarRodaOriginal.get());
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    // The wheel selection array decides whether the car is in the record, so it is the one array
    // written below without a further test.
    if (!slot || !Has(w.indexSelecionarRoda, *slot)) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    if (Has(w.indexRodaPersonalizada, i)) prefs.SetInt(Key(name, K::kSelectedRoda2Suffix), w.indexRodaPersonalizada[i]);
    if (Has(w.rodaCompradaPersonalizada, i))
      SetFlag(Key(name, K::kRodaComprada2Suffix), w.rodaCompradaPersonalizada[i]);
    prefs.SetInt(Key(name, K::kIndexSelecionarRodaSuffix), w.indexSelecionarRoda[i]);
    if (Has(w.indexRodaOriginal, i)) prefs.SetInt(Key(name, K::kSelectedRodaOriginalSuffix), w.indexRodaOriginal[i]);
    if (Has(w.compradoSiglaRodaOriginal, i)) {
      prefs.SetString(Key(name, K::kSiglaRodaCompradaOriginalSelecionadaSuffix), w.compradoSiglaRodaOriginal[i]);
    }
    if (Has(w.rodaCompradaOriginal, i)) SetFlag(Key(name, K::kRodaCompradaOriginalSuffix), w.rodaCompradaOriginal[i]);
    for (const ComprouRodaBluePrint& e : custom != nullptr ? *custom : std::vector<ComprouRodaBluePrint>{}) {
      // The wheel's slot is tested first, then the car's slot inside it. A wheel or a car added
      // after the record was made fails one of the tests and keeps its local purchase flag.
      if (!IsWheelSlot(e) || !Has(w.rodaPersonalizadaNuvem, WheelSlot(e))) continue;
      const std::vector<bool>& bought = w.rodaPersonalizadaNuvem[WheelSlot(e)].isComprouRodaPersonalizada;
      if (Has(bought, i)) SetFlag(Key(name, e.compradoSigla), bought[i]);
    }
    for (const ComprouRodaBluePrint& e : original != nullptr ? *original : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e) || !Has(w.rodaOriginalNuvem, WheelSlot(e))) continue;
      const std::vector<bool>& bought = w.rodaOriginalNuvem[WheelSlot(e)].isComprouRodaOriginal;
      // The record can also take a purchase away: a false flag is written as 0 over a local 1.
      if (Has(bought, i)) SetFlag(Key(name, e.compradoSigla), bought[i]);
    }
  }
}

namespace {

// Stores a downloaded colour under `key`, unless it is the unset colour or
// no colour at all; the scratch pair keeps what was received.
void StoreColor(const std::string& key, const std::string& text, std::vector<std::string>& scratchText,
                std::vector<engine::Color>& scratchColor, std::size_t car) {
  // Leaving before the scratch is touched keeps the stored colour of a car that had none in the
  // cloud.
  if (text == CloudSaveRules::kUnsetColorText) return;
  // The text is noted before it is checked, so the scratch also shows a text that was then
  // refused; the colour beside it is noted only once it has been read.
  Put(scratchText, car, text);
  if (CloudSaveRules::ReadColorText(text).reading == CloudSaveRules::ColorReading::kNotNumbers) {
    engine::Log::Warning("[UserProfile] a cloud colour that is not numbers is not stored under " + key);
    return;
  }
  const engine::Color color = UserProfile::StringToColor(text);
  Put(scratchColor, car, color);
  PrefsExtension::SetColor(key, color);
}

}  // namespace

void UserProfile::LoadColorDataGame() {
  const ColorData& c = colorData;
  ReceberColorData& r = receberColorData;
  const std::vector<ComprouRodaBluePrint>* custom = Entries(ComprarRoda.get());
  const std::vector<ComprouRodaBluePrint>* original = Entries(ComprarRodaOriginal.get());
  for (DRV_CarControllerV3* car : SpawnedCars()) {
    const std::optional<std::size_t> slot = CarSlot(*car);
    // The body colour array decides whether the car is in the record, so the first StoreColor call
    // needs no further test of its slot.
    if (!slot || !Has(c.materialCarroPF, *slot)) continue;
    const std::size_t i = *slot;
    const std::string& name = car->sceneObject().name();
    StoreColor(Key(name, K::kColorCarSuffix), c.materialCarroPF[i], r.receberColorStringCarPF, r.colorCarCarregado, i);
    if (Has(c.materialRodaOriginalPF, i)) {
      StoreColor(Key(name, K::kColorRodaOriginalSuffix), c.materialRodaOriginalPF[i],
                 r.receberColorStringRodaOriginalPF, r.colorRodaOriginalCarregado, i);
    }
    if (Has(c.materialPincaFreioPF, i)) {
      StoreColor(Key(name, K::kColorPincaFreioSuffix), c.materialPincaFreioPF[i], r.receberColorStringPincaFreioPF,
                 r.colorPincaFreioCarregado, i);
    }
    if (Has(c.materialInsulfilmPF, i)) {
      StoreColor(Key(name, K::kInsulfilmSuffix), c.materialInsulfilmPF[i], r.receberColorStringInsulfilmPF,
                 r.colorInsulfilmCarregado, i);
    }
    // The painted flags are written even when the colour itself was unset, as they are separate
    // from it.
    if (Has(c.isRodaPerPintada, i)) SetFlag(Key(name, K::kRodaPerPintadaSuffix), c.isRodaPerPintada[i]);
    if (Has(c.isRodaCompradaOriPintada, i)) {
      SetFlag(Key(name, K::kRodaCompradaOriPintadaSuffix), c.isRodaCompradaOriPintada[i]);
    }
    for (const ComprouRodaBluePrint& e : custom != nullptr ? *custom : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e) || !Has(c.colorRodaPersonalizadaNuvem, WheelSlot(e))) continue;
      const std::vector<std::string>& texts = c.colorRodaPersonalizadaNuvem[WheelSlot(e)].materialRodaPerModficado;
      if (!Has(texts, i)) continue;
      // The scratch has one slot per car, so for a car with several painted wheels it keeps the
      // last one handled. The preferences are not affected, as each wheel has its own key.
      StoreColor(::ComprarRoda::CustomColourKey(std::to_string(e.rodaIdentifierNuvem), car->carIdentifierNuvem),
                 texts[i], r.receberColorStringRodaPersonalizadaPF, r.colorRodaPersonalizadaCarregado, i);
    }
    for (const ComprouRodaBluePrint& e : original != nullptr ? *original : std::vector<ComprouRodaBluePrint>{}) {
      if (!IsWheelSlot(e) || !Has(c.colorRodaCompradaOriNuvem, WheelSlot(e))) continue;
      const std::vector<std::string>& texts = c.colorRodaCompradaOriNuvem[WheelSlot(e)].materialRodaPerModficado;
      if (!Has(texts, i)) continue;
      StoreColor(e.compradoSigla + Key(name, K::kColorRodaCompradaOriSuffix), texts[i],
                 r.receberColorStringRodaCompradaOriPF, r.colorRodaCompradaOriCarregado, i);
    }
  }
}

void UserProfile::LoadLapTimeDataGame() {
  const MapSelection* menu = MapSelection::Instance.get();
  if (menu == nullptr) return;
  engine::Prefs& prefs = Store();
  ForEachLapTrack(*menu, [&](const std::string& track, int index, bool three) {
    // Unlike in the builder, a track without a slot ends the list it stands in, and later tracks
    // of that list are not written. The other list is still walked.
    if (index < 0 || !Has(lapTimeData.MapsLapTime, static_cast<std::size_t>(index))) return false;
    const LapTimeMaps& m = lapTimeData.MapsLapTime[static_cast<std::size_t>(index)];
    const auto n = static_cast<int>(std::min(m.BestMinutosTxtPF.size(), m.BestSegundosTxtPF.size()));
    // Stopping at the shorter array keeps both reads below within range when a record's two arrays
    // differ in length.
    for (int i = 0; i < n; ++i) {
      const LapKeys keys = LapKeysOf(track, three, i, n);
      const std::string& minutes = m.BestMinutosTxtPF[static_cast<std::size_t>(i)];
      const std::string& seconds = m.BestSegundosTxtPF[static_cast<std::size_t>(i)];
      prefs.SetString(keys.minutes, minutes);
      prefs.SetString(keys.seconds, seconds);
      // The numbers are derived from the texts, so the four keys agree. The placeholders "-" and
      // "--. ---" are no numbers and give 99 for both minutes and seconds; "1" and "23.456" give 1
      // and 23.456.
      prefs.SetInt(keys.minutesInt, StringExtensions::ToInt(minutes, 99));
      prefs.SetFloat(keys.secondsFloat, StringExtensions::ToFloat(seconds, 99.0F));
    }
    return true;
  });
}

// Replaces the local balance and does not add to it, so money earned since the last upload is
// overwritten.
void UserProfile::LoadMoneyDataGame() { Store().SetInt(K::kQtdDinheiro, moneyData.qntDinheiroPF); }
