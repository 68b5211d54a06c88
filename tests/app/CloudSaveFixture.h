/*
 * Runs the whole game as a device with a save and a backend, and turns its preferences into maps
 * that can be compared. A Device connects its backend, boots to the menu and then acts through
 * console commands, so registering and logging in take the same path as a player's taps.
 * FillFullGarage writes straight into the preferences instead, deriving its values from car
 * numbers and counters so that a mixed-up record shows. Snap and Differences then tell which keys
 * changed between two moments or two devices.
 */
#pragma once
// The game on the embedded backend with a full garage: every car owned,
// figured, tuned and painted, every part bought (every other one removed),
// every wheel of both shops bought and painted on every car, every track
// unlocked, a lap on every board slot, every achievement key set, settings
// and one-off flags away from their defaults. Colours and lap seconds are
// three-decimal numbers, the precision the cloud's texts carry.
//
// A device is one run of the game on a save folder (or in memory) and a
// backend database that several devices may share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/PrefsExtension.h"
#include "online/CloudSaveRules.h"
#include "online/NuvemManager.h"
#include "online/UserProfile.h"
#include "progress/SaveKeys.h"
#include "racing/LoadingScreenBarSystem.h"
#include "racing/MapSelection.h"
#include "racing/RaceIds.h"
#include "scenes/SceneList.h"
#include "services/BackendClient.h"
#include "services/EmbeddedTransport.h"
#include "tests/racing/RaceRunState.h"

namespace cloud_testing {

// A stored value as its type and exact bits, so two stores compare bit for bit.
struct Stored {
  // Kept beside the value so that an Int 1 and a String "1" do not compare equal.
  engine::PrefType type = engine::PrefType::Int;
  // Integers as decimal text, strings as they are, and floats as the decimal text of their 32
  // bits.
  std::string value;
  friend bool operator==(const Stored&, const Stored&) = default;
};
using Snapshot = std::map<std::string, Stored>;

inline Snapshot Snap(const engine::Prefs& prefs) {
  Snapshot all;
  for (const std::string& key : prefs.Keys()) {
    // The key comes from the store's own list, so it has a type and the optional can be
    // dereferenced.
    const engine::PrefType type = *prefs.GetType(key);
    std::string value;
    if (type == engine::PrefType::Int) value = std::to_string(prefs.GetInt(key));
    // Printing the float itself would round it to six decimals and hide small changes. The bits
    // keep everything: 1.0 becomes "1065353216", and 0.0 differs from -0.0.
    if (type == engine::PrefType::Float) value = std::to_string(std::bit_cast<std::uint32_t>(prefs.GetFloat(key)));
    if (type == engine::PrefType::String) value = prefs.GetString(key);
    all[key] = {type, value};
  }
  return all;
}

// The keys of `a` that `b` lacks or holds otherwise.
inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) {
  // The comparison goes one way, so a key found only in `b` is not listed. To prove two stores
  // equal, call it in both directions. The result is in key order, since it follows the map.
  std::vector<std::string> keys;
  for (const auto& [key, value] : a) {
    const auto other = b.find(key);
    if (other == b.end() || other->second != value) keys.push_back(key);
  }
  return keys;
}

// Every constructor ends on the Menu scene, which the accessors below rely on. manager(),
// profile() and loadingShown() do not go through game_ but through static instances and a scene
// search, so they are not tied to one Device when two are alive.
class Device {
 public:
  // In memory, with a backend of its own in memory.
  Device() : Device({}, {}) {}
  // In memory, with its calls going through `transport`.
  explicit Device(std::unique_ptr<services::BackendTransport> transport)
      : game_(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
    // Connected before Boot, so that the calls made during startup already use the given
    // transport.
    client().Connect(std::move(transport));
    game_.Boot();
    Run("waitscene Menu");
    Run("wait 0.5");
  }
  // On `saveDir` with the backend in `database` (shared between devices).
  Device(const std::filesystem::path& saveDir, const std::filesystem::path& database)
      : game_(HeadlessGameOptions{.saveDir = saveDir, .persistentSave = !saveDir.empty()}, SceneList::Build()) {
    ResetRaceRunState();
    // An empty database path leaves the client with the backend it has by itself, and an empty
    // save folder turns the persistent save off. The default constructor passes both empty.
    if (!database.empty()) {
      std::string error;
      std::unique_ptr<services::EmbeddedTransport> transport = services::EmbeddedTransport::Open(database, error);
      // A constructor cannot hold a fatal assertion, so a failed open is recorded here together
      // with its reason.
      EXPECT_TRUE(transport) << error;
      client().Connect(std::move(transport));
    }
    game_.Boot();
    Run("waitscene Menu");
    Run("wait 0.5");  // the one-time tuning rewrite has run
  }

  // Checks each printed line and fails the test on an error, then hands the output back, so
  // callers need not look for errors themselves.
  std::vector<std::string> Run(std::string_view line) {
    std::vector<std::string> out = game_.console().Execute(line);
    for (const std::string& printed : out) EXPECT_FALSE(printed.starts_with("error:")) << line << ": " << printed;
    return out;
  }
  void Script(std::initializer_list<const char*> lines) {
    for (const char* line : lines) Run(line);
  }

  engine::Engine& engine() { return game_.engine(); }
  engine::Prefs& prefs() { return game_.engine().prefs(); }
  services::BackendClient& client() { return services::BackendClient::Of(game_.engine()); }
  // Only for a Device whose client is on the embedded transport, because the pointer is
  // dereferenced without a check.
  services::EmbeddedTransport& faults() { return *client().embedded(); }
  NuvemManager& manager() { return *NuvemManager::Instance.get(); }
  UserProfile& profile() { return *UserProfile::Instance.get(); }
  // False also when the scene has no loader or the loader has no screen, so it can be asked in any
  // scene.
  bool loadingShown() {
    auto* loader = engine::FindInScene<LoadingScreenBarSystem>(true);
    return loader != nullptr && loader->tela && loader->tela->isActiveInTree();
  }

  // Starts from the menu. The address and password are the ones Login types, so an account made
  // here can be entered again later, also from another Device on the same database.
  void Register() {
    Script({"tap btnConta", "tap btnSalvarProgresso", "type emailInput ana@example.com", "type passwordInput segredo1",
            "type nameInput Ana", "tap btnRegistrar", "backend wait"});
  }
  // The wait lets the backend answer first, and the frames after it let the game act on the
  // answer.
  void Logout() { Script({"tap btnConta", "tap btnSairConta", "backend wait", "frames 5"}); }
  void Login() {
    Script({"tap btnConta", "tap btnSalvarProgresso", "type emailInput ana@example.com", "type passwordInput segredo1",
            "tap btnLogin", "backend wait", "frames 5"});
  }
  // Runs until the menu shown again after a reload has started.
  void Reloaded() { Run("waitscene Menu"); }

  // The cloud's text of one record of the logged-in player; empty when absent.
  std::string CloudRecord(std::string_view key) {
    // Filled by the callback below through a reference, so the backend wait has to finish before
    // this function returns. An absent key leaves it empty, which looks the same as a record
    // stored with an empty text.
    std::string text;
    client().ReadRecords(
        client().playerId(), {std::string(key)},
        [&](const std::map<std::string, std::string>& r) {
          if (const auto it = r.find(std::string(key)); it != r.end()) text = it->second;
        },
        nullptr);
    Run("backend wait");
    return text;
  }

  // Needs the menu, because the cars, tracks, parts and wheels are read from its live objects.
  // Only the preferences are written, so what is already on screen does not take the values from
  // here.
  void FillFullGarage() {
    engine::Prefs& p = prefs();
    using K = SaveKeys;
    p.SetInt(K::kQtdDinheiro, 123456);
    const std::pair<std::string_view, int> settings[] = {{K::kSetLanguageDropdown, 3},
                                                         {K::kSetUnits, 1},
                                                         {K::kSetTorqueUnits, 1},
                                                         {K::kQuality, 2},
                                                         {K::kSetMobileController, 2},
                                                         {K::kSetAcelerador, 1},
                                                         {K::kSetBrake, 1},
                                                         {K::kSetTransmission, 1},
                                                         {K::kFps, 0},
                                                         {K::kYoutube, 1},
                                                         {K::kInstagram, 1},
                                                         {K::kAtt14Done, 1}};
    for (const auto& [key, value] : settings) p.SetInt(key, value);
    p.SetFloat(K::kSensitivity, 3.0F);
    const DRV_CarSelectionExample& dealership = *DRV_CarSelectionExample::instance.get();
    for (const CarBluePrint& car : dealership.cars) {
      // The dealership's keys begin with nomeCar and take their numbers from carIdentifier. For a
      // car with identifier 4 that gives 104, 14.7 and 904, so no two identifiers share a figure.
      const int i = car.carIdentifier;
      p.SetInt(car.nomeCar, 1);
      p.SetInt(car.nomeCar + std::string(K::kPotenciaSuffix), 100 + i);
      p.SetFloat(car.nomeCar + std::string(K::kTorqueSuffix), 10.7F + static_cast<float>(i));
      p.SetInt(car.nomeCar + std::string(K::kPesoSuffix), 900 + i);
      p.SetInt(car.nomeCar + std::string(K::kSuspensaoSuffix), 1);
    }
    for (const MapBluePrint& track : MapSelection::Instance->map) p.SetInt(track.nomeMap, 1);
    const UserProfile& up = profile();
    for (const engine::Ref<DRV_CarControllerV3>& ref : dealership._spawnedVehicles) {
      const DRV_CarControllerV3& car = *ref.get();
      // The tuning keys begin with the name of the spawned object, such as "Celta(Clone)", and not
      // with the nomeCar used above.
      const std::string name = car.sceneObject().name();
      const auto key = [&](std::string_view suffix) { return name + std::string(suffix); };
      const float n = static_cast<float>(car.carIdentifierNuvem);
      // Figures a car may have: a top speed, torque and brake at or above
      // the kit's step limits, so a reload takes them as they are.
      p.SetFloat(key(K::kMaximumSpeedSuffix), 150.5F + n);
      p.SetFloat(key(K::kMaximumTorqueSuffix), 120.25F + n);
      p.SetFloat(key(K::kMaximumBrakeSuffix), 2500.75F + n);
      const std::string_view floats[] = {K::kGearShiftingDelaySuffix,
                                         K::kFinalRatioSuffix,
                                         K::kFrontCamberSuffix,
                                         K::kRearCamberSuffix,
                                         K::kFrontSuspensionsDistanceSuffix,
                                         K::kRearSuspensionsDistanceSuffix,
                                         K::kFrontOffsetSuffix,
                                         K::kRearOffsetSuffix,
                                         K::kSHStrengthSuffix,
                                         K::kEngineInertiaSuffix};
      float step = 0.1F;
      // The step grows before it is used, so the ten figures of a car all differ: the first is n +
      // 0.47, the second n + 0.84 and the last about n + 3.8.
      for (std::string_view suffix : floats) p.SetFloat(key(suffix), n + (step += 0.37F));
      p.SetInt(key(K::kPesoCarSuffix), 1000 + car.carIdentifierNuvem);
      for (std::string_view flag : {K::kSH2Suffix, K::kNOSSuffix, K::kTurboSuffix, K::kExhaustFlameSuffix}) {
        PrefsExtension::SetBool(key(flag), true);
      }
      bool removed = false;
      for (const PecaModificacaoBluePrint& part : up.customizationData.pecaModificacao) {
        p.SetInt(key(part.nomePeca), 1);
        // The flag flips before it is written, so the first part of every car is stored as
        // removed, the second as fitted, and so on.
        p.SetInt(key(part.nomePeca) + std::string(K::kDesinstaladoSuffix), (removed = !removed) ? 1 : 0);
      }
      p.SetInt(key(K::kSelectedRoda2Suffix), 3);
      p.SetInt(key(K::kRodaComprada2Suffix), 1);
      p.SetInt(key(K::kIndexSelecionarRodaSuffix), 2);
      p.SetInt(key(K::kSelectedRodaOriginalSuffix), 4);
      p.SetString(key(K::kSiglaRodaCompradaOriginalSelecionadaSuffix), "clioR");
      p.SetInt(key(K::kRodaCompradaOriginalSuffix), 1);
      p.SetInt(key(K::kRodaPerPintadaSuffix), 1);
      p.SetInt(key(K::kRodaCompradaOriPintadaSuffix), 1);
      // Turns a number into a colour of whole thousandths. For k = 301 the products are 2107, 3913
      // and 8729, which give 0.107, 0.913 and 0.729. The factors share no divisor with 1000, so a
      // channel repeats only after 1000 steps.
      const auto colour = [&](int k) {
        return engine::Color{static_cast<float>((k * 7) % 1000) / 1000.0F,
                             static_cast<float>((k * 13) % 1000) / 1000.0F,
                             static_cast<float>((k * 29) % 1000) / 1000.0F, 1.0F};
      };
      // Each car starts its colours a hundred apart: car 3 begins at 300, and its first paint uses
      // 301 because the counter is raised first.
      int k = car.carIdentifierNuvem * 100;
      for (std::string_view paint :
           {K::kColorCarSuffix, K::kColorRodaOriginalSuffix, K::kColorPincaFreioSuffix, K::kInsulfilmSuffix}) {
        PrefsExtension::SetColor(key(paint), colour(++k));
      }
      for (const ComprouRodaBluePrint& e : up.ComprarRoda->comprouRodaBluePrint) {
        p.SetInt(key(e.compradoSigla), 1);
        // The key is made of the wheel's and the car's cloud numbers. For the other shop, below,
        // it is the wheel's compradoSigla followed by the car's name and a suffix.
        PrefsExtension::SetColor(
            ComprarRoda::CustomColourKey(std::to_string(e.rodaIdentifierNuvem), car.carIdentifierNuvem), colour(++k));
      }
      for (const ComprouRodaBluePrint& e : up.ComprarRodaOriginal->comprouRodaBluePrint) {
        p.SetInt(key(e.compradoSigla), 1);
        PrefsExtension::SetColor(e.compradoSigla + key(K::kColorRodaCompradaOriSuffix), colour(++k));
      }
    }
    // Shared by all tracks and never reset, so that neighbouring slots and tracks get different
    // times.
    int lap = 0;
    const auto laps = [&](const std::string& track, bool three) {
      const int n = CloudSaveRules::LapTimeLength(three);
      for (int i = 0; i < n; ++i) {
        // The slot rules turn a plain index into class, direction and layout, so this loop visits
        // the slots in the order the cloud rules give them.
        const CloudSaveRules::LapSlot s = CloudSaveRules::LapTimeSlot(i, n, three, track);
        const std::string_view letter = RaceIds::kClassLetters[static_cast<std::size_t>(s.classIndex)];
        const auto key = [&](std::string_view prefix) {
          return RaceIds::BestTimeKey(prefix, track, letter, s.idSpaw, s.idTracado);
        };
        const int minutes = 1 + (++lap % 3);
        // The first lap gives 2 minutes and "11.101", the third 1 minute and "13.103". Seconds
        // stay within 10 to 49 and the fraction within 100 to 999, so the text has two digits and
        // three decimals without any padding.
        const std::string seconds = std::to_string(10 + lap % 40) + "." + std::to_string(100 + lap % 900);
        p.SetInt(key(K::kBestTimeMinutosInt), minutes);
        p.SetString(key(K::kBestTimeMinutos), std::to_string(minutes));
        // Read back from the same text, so the number and the string of one lap cannot disagree.
        p.SetFloat(key(K::kBestTimeSegundosFloat), std::stof(seconds));
        p.SetString(key(K::kBestTimeSegundos), seconds);
      }
    };
    for (const Maps3TracadosBluePrint& t : MapSelection::Instance->mapsCom3Tracados) laps(t.nomeMap, true);
    for (const Maps1TracadoBluePrint& t : MapSelection::Instance->mapsCom1Tracado) laps(t.nomeMap, false);
    // The keys come from the profile's own list, so an achievement added there is covered here
    // too.
    for (const std::string& key : UserProfile::ConquistaKeys()) p.SetInt(key, 1);
  }

 private:
  HeadlessGame game_;
};

}  // namespace cloud_testing
