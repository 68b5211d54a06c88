/*
 * Rewrites stored tuning values once per device, as a routine that waits for the dealership's
 * cars. RunMigrationIfNeeded passes each live car to MigrateSingleVehicle, then saves the done
 * flag, reloads the player's car if its keys changed, and uploads now or after the next login.
 * When no cars appear in time the flag stays unset, so a later run can try again. The per-car
 * rules must stay harmless when repeated, since a run can stop before the flag is saved.
 */
#include "online/MigrationManager_1_4.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_SceneManager.h"
#include "online/NuvemManager.h"
#include "online/UserProfile.h"
#include "progress/SaveKeys.h"
#include "services/BackendClient.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// The object's name is part of the key, so renaming a car's object cuts it off from its stored
// values.
std::string Key(const DRV_CarControllerV3& car, std::string_view suffix) {
  return car.sceneObject().name() + std::string(suffix);
}

// A part with no stored key counts as not bought.
bool Bought(const DRV_CarControllerV3& car, std::string_view part) { return Store().GetInt(Key(car, part), 0) == 1; }

// The part names of the rules, as the upgrade shop stores them.
constexpr std::string_view kRemap3 = "remap3";
constexpr std::string_view kRemap4 = "remap4";
constexpr std::string_view kTransmissao2 = "transmissao2";
constexpr std::string_view kTransmissao4 = "transmissao4";
constexpr float kRemap4Torque = 53.0F;
constexpr float kInertiaPerGearbox = 0.01F;

// Looks the profile up when called, not when queued, so it can wait for a login and still work
// after the scene or this component has gone.
void UploadProfile() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetUserData();
}

void UploadTuning() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetCustomizationData();
}

}  // namespace

void MigrationManager_1_4::Begin() { StartRoutine(RunMigrationIfNeeded()); }

void MigrationManager_1_4::RemoveSelf() {
  if (destroyAfterMigration) engine::Destroy(sceneObject());
}

engine::Routine MigrationManager_1_4::RunMigrationIfNeeded() {
  engine::Prefs& prefs = Store();
  atualizou_1_4 = prefs.GetInt(migrationDoneKey, 0) == 1;
  if (atualizou_1_4) {
    RemoveSelf();
    co_return;
  }
  if (!carSelectionExample) carSelectionExample = engine::FindInScene<DRV_CarSelectionExample>();
  if (!carSelectionExample) {
    engine::Log::Warning("[MigrationManager_1_4] Não encontrou DRV_CarSelectionExample na cena. Abortando migração.",
                         this);
    co_return;
  }
  // Counted in whole polls, so the limit does not drift with float sums.
  const int polls = static_cast<int>(std::lround(maxWaitForSpawn / kSpawnPollSeconds));
  // With the defaults this is 2.0 / 0.05 = 40 polls. The Ref is tested again at each turn because
  // the dealership can disappear while the routine sleeps.
  for (int i = 0; i < polls && carSelectionExample && carSelectionExample->_spawnedVehicles.empty(); ++i) {
    co_await engine::Sleep{kSpawnPollSeconds};
  }
  if (!carSelectionExample || carSelectionExample->_spawnedVehicles.empty()) {
    engine::Log::Warning(
        "[MigrationManager_1_4] _spawnedVehicles permanece vazio após espera. Abortando migração para evitar "
        "duplicação.",
        this);
    RemoveSelf();
    co_return;
  }
  if (waitSecondsAfterCreate > 0) {
    co_await engine::Sleep{waitSecondsAfterCreate};
  } else {
    // Even without a set delay one frame passes, so the cars are not touched in the same step in
    // which they were found.
    co_await engine::NextFrame{};
  }
  // Fetched only after the last wait: a pointer taken earlier could have gone stale during it.
  DRV_CarSelectionExample* dealership = carSelectionExample.get();
  if (dealership == nullptr) {
    engine::Log::Warning("[MigrationManager_1_4] Não foi possível recuperar _spawnedVehicles. Abortando migração.",
                         this);
    co_return;
  }
  int processed = 0;
  int changed = 0;
  DRV_CarControllerV3* player = DRV_SceneManager::Instance().player();
  bool playerChanged = false;
  for (const engine::Ref<DRV_CarControllerV3>& ref : dealership->_spawnedVehicles) {
    // Counted before the null check, so the logged total includes cars that have since been
    // destroyed.
    ++processed;
    DRV_CarControllerV3* car = ref.get();
    if (car == nullptr) continue;
    if (MigrateSingleVehicle(*car)) {
      ++changed;
      // car is not null here, so a missing player never matches, and LoadStats below is not
      // reached with a null pointer.
      playerChanged = playerChanged || car == player;
    }
  }
  // The flag is stored even when no car needed a change, which spares the next start the whole
  // wait.
  prefs.SetInt(migrationDoneKey, 1);
  prefs.Save();
  // The car on show took its tuning before the rewrite; without a reload its
  // old figures would be stored again by the next tuning change.
  if (playerChanged) DRV_Customization::LoadStats(player);
  if (services::BackendClient::Current().loggedIn()) {
    UploadProfile();
    UploadTuning();
  } else {
    // The automatic login may still be on its way: the new tuning goes up
    // after it, and before the profile that says the device is migrated.
    NuvemManager::UploadAfterLogin(UploadTuning);
    NuvemManager::UploadAfterLogin(UploadProfile);
  }
  engine::Log::Info(fmt::format("[MigrationManager_1_4] Migração concluída. Veículos processados: {}. Veículos "
                                "modificados: {}.",
                                processed, changed),
                    this);
  RemoveSelf();
}

bool MigrationManager_1_4::MigrateSingleVehicle(DRV_CarControllerV3& car) {
  engine::Prefs& prefs = Store();
  bool changed = false;
  const std::string ratioKey = Key(car, SaveKeys::kFinalRatioSuffix);
  if (prefs.HasKey(ratioKey)) {
    const float r = prefs.GetFloat(ratioKey, 0.0F);
    // Stored floats are rarely equal to a literal, so a value counts as the old ratio when it lies
    // within EPS: 3.5105 matches 3.51, 3.52 does not.
    const auto near = [r](float value) { return std::fabs(r - value) < EPS; };
    if (near(3.51F)) {
      prefs.SetFloat(ratioKey, 3.46F);
      changed = true;
    } else if (near(3.31F)) {
      // The 3.31 ratio has two successors, chosen by whether remap3 was bought. No new ratio
      // (3.46, 3.41, 3.26, 3.06) lies within EPS of an old one, so this rule can run twice without
      // a marker.
      prefs.SetFloat(ratioKey, Bought(car, kRemap3) ? 3.26F : 3.41F);
      changed = true;
    } else if (near(3.11F)) {
      prefs.SetFloat(ratioKey, 3.06F);
      changed = true;
    }
  }
  const std::string torqueKey = Key(car, SaveKeys::kMaximumTorqueSuffix);
  const std::string torqueDone = Key(car, SaveKeys::kTorqueMigratedSuffix);
  if (prefs.HasKey(torqueKey) && prefs.GetInt(torqueDone, 0) != 1) {
    if (Bought(car, kRemap4)) {
      // A stored torque of 400 becomes 453. This adds to the stored value, so a second pass would
      // add again without the marker below.
      prefs.SetFloat(torqueKey, prefs.GetFloat(torqueKey, 0.0F) + kRemap4Torque);
      changed = true;
    }
    // Set for cars without remap4 too, so that a remap bought later is not raised by a repeated
    // run. The marker alone does not count as a change.
    prefs.SetInt(torqueDone, 1);
  }
  const std::string inertiaKey = Key(car, SaveKeys::kEngineInertiaSuffix);
  const int gearboxes = (Bought(car, kTransmissao2) ? 1 : 0) + (Bought(car, kTransmissao4) ? 1 : 0);
  if (!prefs.HasKey(inertiaKey) && gearboxes > 0) {
    // Starts from the car's own inertia and takes 0.01 off per gearbox: 0.15 with both bought is
    // stored as 0.13. The stored key itself blocks a repeat, as this branch needs it to be absent.
    prefs.SetFloat(inertiaKey, car.engineInertia - kInertiaPerGearbox * static_cast<float>(gearboxes));
    prefs.SetInt(Key(car, SaveKeys::kEngineInertiaMigratedSuffix), 1);
    changed = true;
  }
  return changed;
}
