/*
 * Checks the table that maps ground materials to tyre friction, drag and sound. Instance returns
 * the table registered in the run's resources, or the kit's own four entries when there is none or
 * the asset has another type. Entries are reached by index, by track surface or by the material
 * asset itself, and a ground's sound is looked up among the registered clips when asked for. Index
 * order is part of the contract, since entry 1 has to be the ground off the track.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "kit/DRV_GroundMaterials.h"

namespace {

class DRV_GroundMaterialsTest : public ::testing::Test {
 protected:
  // The test of a wrong asset searches the log, so nothing from before may remain in it.
  DRV_GroundMaterialsTest() { engine::Log::Clear(); }
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

TEST_F(DRV_GroundMaterialsTest, EntryOneIsTheGroundOffTheTrack) {
  const DRV_GroundMaterials& table = DRV_GroundMaterials::Instance();
  // Guards the indexing below, which does not check its range.
  ASSERT_EQ(table.frictions.size(), 4U);
  EXPECT_EQ(table.frictions[DRV_GroundMaterials::kAsphalt].name(), "Asphalt");
  EXPECT_EQ(table.frictions[DRV_GroundMaterials::kOffTrack].name(), "Grass");
  // Compares the material pointers: surface and index must lead to the same asset, not just to
  // equal values.
  EXPECT_EQ(table.MaterialFor(TrackSurface::OffTrack), table.MaterialAt(1));
  EXPECT_EQ(table.MaterialFor(TrackSurface::Asphalt), table.MaterialAt(0));
  EXPECT_EQ(table.MaterialFor(TrackSurface::Curb), table.MaterialAt(DRV_GroundMaterials::kCurb));
  // Off the track the tyres grip less and the ground drags.
  EXPECT_LT(table.frictions[1].sidewaysStiffness, table.frictions[0].sidewaysStiffness);
  EXPECT_GT(table.frictions[1].damp, table.frictions[0].damp);
}

TEST_F(DRV_GroundMaterialsTest, EntriesAreFoundByTheSameAssetNotByEqualValues) {
  const DRV_GroundMaterials& table = DRV_GroundMaterials::Instance();
  const auto& grass = table.MaterialAt(DRV_GroundMaterials::kOffTrack);
  EXPECT_EQ(table.IndexOf(grass.get()), 1);
  EXPECT_EQ(table.Find(grass.get()), &table.frictions[1]);
  // Same values at another address. Ground is recognised by the asset, so a copied material is
  // unknown to the table.
  const auto lookalike = std::make_shared<engine::PhysicMaterial>(*grass);
  EXPECT_EQ(table.Find(lookalike.get()), nullptr);
  EXPECT_EQ(table.IndexOf(nullptr), -1);
  // With four entries, 4 is the first index past the end.
  EXPECT_EQ(table.At(4), nullptr);
  EXPECT_EQ(table.MaterialAt(-1), nullptr);
}

TEST_F(DRV_GroundMaterialsTest, OneTablePerRunRegisteredAsAnAsset) {
  DRV_GroundMaterials& table = DRV_GroundMaterials::Instance();
  EXPECT_EQ(&DRV_GroundMaterials::Instance(), &table);
  EXPECT_EQ(engine::Resources::Load<DRV_GroundMaterials>(DRV_GroundMaterials::kPath), &table);
  const engine::PhysicMaterial* grass = table.MaterialAt(1).get();
  {
    // While this second engine exists it is the current one, so Instance builds a new table with
    // materials of its own. The old pointer is only compared, not followed.
    engine::Engine next{engine::EngineOptions{.persistentPrefs = false}};
    EXPECT_NE(DRV_GroundMaterials::Instance().MaterialAt(1).get(), grass);
  }
}

TEST_F(DRV_GroundMaterialsTest, ASceneMayRegisterItsOwnTable) {
  // A single entry is accepted; a scene's table need not have the kit's four. It has to be
  // registered before the first call of Instance.
  auto own = std::make_shared<DRV_GroundMaterials>(std::vector<DRV_GroundMaterials::GroundMaterialFrictions>{
      {.groundMaterial = engine::PhysicMaterial::Create("Ice", 0.05F), .forwardStiffness = 0.1F}});
  engine::Resources::Add(std::string(DRV_GroundMaterials::kPath), own);
  EXPECT_EQ(&DRV_GroundMaterials::Instance(), own.get());
}

TEST_F(DRV_GroundMaterialsTest, AnAssetOfAnotherTypeIsAnErrorAndTheKitsTableIsUsed) {
  engine::Resources::Add(std::string(DRV_GroundMaterials::kPath), std::make_shared<engine::Material>("NotGround"));
  // Instance returns a reference and cannot answer with null, so it falls back to the kit's table
  // where the wheel catalogue gives none.
  const DRV_GroundMaterials& table = DRV_GroundMaterials::Instance();
  EXPECT_TRUE(engine::Log::Contains(std::string(DRV_GroundMaterials::kPath), engine::LogLevel::Error));
  EXPECT_EQ(table.frictions.size(), 4U);
}

TEST_F(DRV_GroundMaterialsTest, SoundsAreTheRegisteredClips) {
  const DRV_GroundMaterials& table = DRV_GroundMaterials::Instance();
  const auto& grass = table.frictions[DRV_GroundMaterials::kOffTrack];
  EXPECT_EQ(grass.sound(), nullptr);  // nothing registered yet
  auto& clip = engine::Resources::Create<engine::AudioClip>(grass.groundSound, "grass", 1.5F);
  // The same entry now finds the clip although the table was made before it: the lookup is
  // repeated on each call and a missing clip is not remembered.
  EXPECT_EQ(grass.sound(), &clip);
  EXPECT_EQ(table.frictions[DRV_GroundMaterials::kAsphalt].sound(), nullptr);
}

}  // namespace
