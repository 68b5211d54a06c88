#pragma once
// The one-time rewrite of tuning values stored before version 1.4: three
// gearbox final ratios, the torque of cars with the last remap, and the
// engine inertia of cars with gearbox upgrades. It waits for the dealership
// to spawn its cars, rewrites each car's keys, marks the device done, sends
// the profile and the tuning to the cloud, and removes its own object.
//
// Each per-car rule that adds or subtracts is guarded by a marker of its
// own, so a run cut short and repeated never applies it twice; the done flag
// also comes back with a restored cloud profile.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DRV_CarControllerV3;
class DRV_CarSelectionExample;

// NOLINTNEXTLINE(readability-identifier-naming)
class MigrationManager_1_4 : public engine::Component {
 public:
  static constexpr float EPS = 0.001F;  // NOLINT(readability-identifier-naming)
  static constexpr float kSpawnPollSeconds = 0.05F;

  engine::Ref<DRV_CarSelectionExample> carSelectionExample;
  std::string migrationDoneKey = "Att_1_4_done";
  bool destroyAfterMigration = true;
  float waitSecondsAfterCreate = 0.05F;
  bool atualizou_1_4 = false;  // NOLINT(readability-identifier-naming)
  float maxWaitForSpawn = 2.0F;

  void Begin() override;

  engine::Routine RunMigrationIfNeeded();
  // True when it changed at least one key of the car.
  bool MigrateSingleVehicle(DRV_CarControllerV3& car);

 private:
  void RemoveSelf();
};
