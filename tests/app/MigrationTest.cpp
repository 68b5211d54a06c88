// The one-time rewrite of old tuning values, in the game's menu: the rules
// on the right keys, once, the car on show keeping the new values through
// the next write-through, and the uploads held for a login that had not
// finished.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_SceneManager.h"
#include "online/MigrationManager_1_4.h"
#include "services/CredentialStore.h"
#include "tests/app/CloudSaveFixture.h"

namespace {

using cloud_testing::Device;
using ::testing::HasSubstr;

std::string AllLog() {
  std::string all;
  for (const engine::LogLine& line : engine::Log::Lines()) all += line.message + "\n";
  return all;
}

// An old save: the keys as a version before 1.4 left them.
void OldSave(engine::Prefs& p) {
  p.DeleteKey(SaveKeys::kAtt14Done);
  for (const std::string car : {"Celta(Clone)", "Clio(Clone)", "Gol(Clone)", "Uno(Clone)", "Ka(Clone)"}) {
    for (std::string_view suffix :
         {SaveKeys::kTorqueMigratedSuffix, SaveKeys::kEngineInertiaMigratedSuffix, SaveKeys::kEngineInertiaSuffix}) {
      p.DeleteKey(car + std::string(suffix));
    }
  }
  // The car on show: every rule applies.
  p.SetFloat("Celta(Clone)_FinalRatio", 3.51F);
  p.SetFloat("Celta(Clone)_MaximumTorque", 400.0F);
  for (const char* part : {"remap4", "transmissao2", "transmissao4"}) p.SetInt(std::string("Celta(Clone)") + part, 1);
  p.SetFloat("Clio(Clone)_FinalRatio", 3.3105F);
  p.SetFloat("Gol(Clone)_FinalRatio", 3.3105F);
  p.SetInt("Gol(Clone)remap3", 1);
  p.SetFloat("Uno(Clone)_FinalRatio", 3.312F);
  p.SetFloat("Ka(Clone)_FinalRatio", 3.11F);
  p.SetInt("Ka(Clone)transmissao2", 1);
}

TEST(MigrationTest, RewritesTheOldValuesOnceAndTheCarOnShowKeepsThem) {
  Device device;
  OldSave(device.prefs());
  device.Script({"load Menu", "wait 0.5"});
  engine::Prefs& p = device.prefs();
  const struct {
    const char* key;
    float value;
  } floats[] = {
      {"Celta(Clone)_FinalRatio", 3.46F},
      {"Celta(Clone)_MaximumTorque", 453.0F},
      {"Celta(Clone)_EngineInertia", 0.15F - 0.02F},
      {"Clio(Clone)_FinalRatio", 3.41F},
      {"Gol(Clone)_FinalRatio", 3.26F},
      {"Uno(Clone)_FinalRatio", 3.312F},
      {"Ka(Clone)_FinalRatio", 3.06F},
      {"Ka(Clone)_EngineInertia", 0.15F - 0.01F},
  };
  for (const auto& f : floats) EXPECT_FLOAT_EQ(p.GetFloat(f.key), f.value) << f.key;
  EXPECT_EQ(p.GetInt("Celta(Clone)_TorqueMigrated_v1"), 1);
  EXPECT_EQ(p.GetInt("Celta(Clone)_EngineInertiaMigrated_v1"), 1);
  EXPECT_FALSE(p.HasKey("Clio(Clone)_EngineInertia"));
  EXPECT_EQ(p.GetInt(SaveKeys::kAtt14Done), 1);
  EXPECT_THAT(AllLog(), HasSubstr("[MigrationManager_1_4] Migração concluída. Veículos processados: 24. Veículos "
                                  "modificados: 4."));
  EXPECT_EQ(engine::FindInScene<MigrationManager_1_4>(true), nullptr) << "the migration stayed in the scene";

  // The car on show was loaded before the rewrite; a tuning change stores
  // what the car holds, which must be the new values.
  EXPECT_EQ(device.Run("car ratio"), std::vector<std::string>{"3.46"});
  DRV_Customization::SaveStats(DRV_SceneManager::Instance().player());
  EXPECT_FLOAT_EQ(p.GetFloat("Celta(Clone)_FinalRatio"), 3.46F);
  EXPECT_FLOAT_EQ(p.GetFloat("Celta(Clone)_MaximumTorque"), 453.0F);

  // Done once: the next start changes nothing, and even without the done
  // flag the per-car markers keep the bonus and the inertia from repeating.
  device.Script({"load Menu", "wait 0.5"});
  EXPECT_FLOAT_EQ(p.GetFloat("Celta(Clone)_MaximumTorque"), 453.0F);
  p.DeleteKey(SaveKeys::kAtt14Done);
  device.Script({"load Menu", "wait 0.5"});
  EXPECT_FLOAT_EQ(p.GetFloat("Celta(Clone)_MaximumTorque"), 453.0F);
  EXPECT_FLOAT_EQ(p.GetFloat("Celta(Clone)_EngineInertia"), 0.13F);
}

TEST(MigrationTest, UploadsHeldForALoginGoUpAfterIt) {
  Device device;
  device.Register();
  // The cloud copy of an old save: not migrated yet.
  device.Run("backend put ProfileData {\"atualizou_1_4PF\":false}");
  device.Run("backend wait");
  // The next start: the automatic login fails (its stored password is gone),
  // so the migration finds nobody logged in.
  device.client().LogOut();
  services::CredentialStore::Of(device.engine()).Erase();
  OldSave(device.prefs());
  device.Script({"load Menu", "wait 0.5", "backend wait"});
  ASSERT_FALSE(device.client().loggedIn());
  EXPECT_EQ(device.prefs().GetInt(SaveKeys::kAtt14Done), 1);

  // The same account logs in by hand: nothing is downloaded, and the held
  // uploads go up.
  device.Login();
  ASSERT_TRUE(device.client().loggedIn());
  EXPECT_FLOAT_EQ(device.prefs().GetFloat("Celta(Clone)_FinalRatio"), 3.46F);
  EXPECT_THAT(device.CloudRecord(CloudSaveRules::kCustomizationData), HasSubstr("\"finalRatioPF\":[3.46,"));
  EXPECT_THAT(device.CloudRecord(CloudSaveRules::kProfileData), HasSubstr("\"atualizou_1_4PF\":true"));
}

}  // namespace
