// The tuning rewrite's ways out, on a bare scene: no dealership, a
// dealership whose cars never appear, and a device already done.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "garage/DRV_CarSelectionExample.h"
#include "online/MigrationManager_1_4.h"
#include "progress/SaveKeys.h"

namespace {

using ::testing::HasSubstr;

struct Way {
  const char* name;
  bool dealership;  // an idle one, whose list never fills
  bool done;        // the device was migrated before
  const char* warning;
  bool objectStays;
};

class MigrationWaysOut : public ::testing::TestWithParam<Way> {};

TEST_P(MigrationWaysOut, EndWithoutChangesAndLeaveTheFlagForTheNextStart) {
  const Way way = GetParam();
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  engine::Log::Clear();
  // A tuning value of the kind the migration works on. It must come out of every way unchanged.
  engine.prefs().SetFloat("Celta(Clone)_FinalRatio", 3.51F);
  if (way.done) engine.prefs().SetInt(SaveKeys::kAtt14Done, 1);
  // A Ref reads as null once its object is destroyed, which is how the last check tells whether
  // the migration removed itself.
  engine::Ref<engine::SceneObject> holder;
  engine.SetBuildList({{.name = "Bare", .build = [&] {
                          holder = engine::SceneObject::Create("MigrationManager_1_4");
                          MigrationManager_1_4& migration = holder->Add<MigrationManager_1_4>();
                          if (way.dealership) {
                            engine::SceneObject& idle = engine::SceneObject::Create("dealership");
                            // An inactive dealership can be found, but it never spawns its cars.
                            idle.setActive(false);
                            migration.carSelectionExample = &idle.Add<DRV_CarSelectionExample>();
                          }
                        }}});
  engine.SwitchSceneNow(0);
  // Long enough for the wait for the cars to run out.
  engine.Advance(3.0);
  EXPECT_EQ(engine.prefs().GetFloat("Celta(Clone)_FinalRatio"), 3.51F);
  // An unfinished run must leave the flag unset, otherwise the next start would skip the
  // migration.
  EXPECT_EQ(engine.prefs().GetInt(SaveKeys::kAtt14Done), way.done ? 1 : 0);
  std::string log;
  for (const engine::LogLine& line : engine::Log::Lines()) log += line.message + "\n";
  // AlreadyDone expects no warning, and its empty text has nothing to look for.
  if (*way.warning != 0) {
    EXPECT_THAT(log, HasSubstr(way.warning));
  }
  EXPECT_EQ(holder.get() != nullptr, way.objectStays);
}

// The object stays only when no dealership was found; both other ways destroy it.
INSTANTIATE_TEST_SUITE_P(
    Every, MigrationWaysOut,
    ::testing::Values(Way{"NoDealership", false, false, "Não encontrou DRV_CarSelectionExample na cena", true},
                      Way{"CarsNeverAppear", true, false, "_spawnedVehicles permanece vazio após espera", false},
                      Way{"AlreadyDone", true, true, "", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
