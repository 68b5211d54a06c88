/*
 * Checks the table that links track surfaces to physical materials, grip, drag and sound. Tests
 * read it through `Instance()`, which uses a table registered at `kPath` or supplies the kit's own
 * four entries. Entries are matched by the identity of their material asset, and each engine run
 * has its own table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "kit/GroundTable.h"

namespace {

class GroundTableTest : public ::testing::Test {
 protected:
  // Runs after `engine_` is built, so messages from the engine's start are dropped as well.
  GroundTableTest() { engine::Log::Clear(); }
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

TEST_F(GroundTableTest, EntryOneIsTheGroundOffTheTrack) {
  const GroundTable& table = GroundTable::Instance();
  ASSERT_EQ(table.frictions.size(), 4U);
  EXPECT_EQ(table.frictions[GroundTable::kAsphalt].name(), "Asphalt");
  EXPECT_EQ(table.frictions[GroundTable::kOffTrack].name(), "Grass");
  EXPECT_EQ(table.MaterialFor(TrackSurface::OffTrack), table.MaterialAt(1));
  EXPECT_EQ(table.MaterialFor(TrackSurface::Asphalt), table.MaterialAt(0));
  EXPECT_EQ(table.MaterialFor(TrackSurface::Curb), table.MaterialAt(GroundTable::kCurb));
  // Off the track the tyres grip less and the ground drags.
  EXPECT_LT(table.frictions[1].sidewaysStiffness, table.frictions[0].sidewaysStiffness);
  EXPECT_GT(table.frictions[1].damp, table.frictions[0].damp);
}

TEST_F(GroundTableTest, EntriesAreFoundByTheSameAssetNotByEqualValues) {
  const GroundTable& table = GroundTable::Instance();
  const auto& grass = table.MaterialAt(GroundTable::kOffTrack);
  EXPECT_EQ(table.IndexOf(grass.get()), 1);
  EXPECT_EQ(table.Find(grass.get()), &table.frictions[1]);
  // A copy with equal values at another address; a lookup that compared values would wrongly match
  // it to the grass entry.
  const auto lookalike = std::make_shared<engine::PhysicalMaterial>(*grass);
  EXPECT_EQ(table.Find(lookalike.get()), nullptr);
  EXPECT_EQ(table.IndexOf(nullptr), -1);
  // With four entries, 4 is the first index past the end. Out-of-range indices yield null here,
  // while an unknown material yields -1 from `IndexOf`.
  EXPECT_EQ(table.At(4), nullptr);
  EXPECT_EQ(table.MaterialAt(-1), nullptr);
}

TEST_F(GroundTableTest, OneTablePerRunRegisteredAsAnAsset) {
  GroundTable& table = GroundTable::Instance();
  EXPECT_EQ(&GroundTable::Instance(), &table);
  EXPECT_EQ(engine::Assets::Load<GroundTable>(GroundTable::kPath), &table);
  const engine::PhysicalMaterial* grass = table.MaterialAt(1).get();
  {
    // The outer engine stays alive meanwhile, so the grass material still occupies its address and
    // the comparison cannot be fooled by reused memory.
    engine::Engine next{engine::EngineOptions{.persistentPrefs = false}};
    EXPECT_NE(GroundTable::Instance().MaterialAt(1).get(), grass);
  }
}

TEST_F(GroundTableTest, ASceneMayRegisterItsOwnTable) {
  auto own = std::make_shared<GroundTable>(std::vector<GroundTable::GroundMaterialFrictions>{
      {.groundMaterial = engine::PhysicalMaterial::Create("Ice", 0.05F), .forwardStiffness = 0.1F}});
  // Registered before the first `Instance()` call of the test, which must then return this very
  // object.
  engine::Assets::Add(std::string(GroundTable::kPath), own);
  EXPECT_EQ(&GroundTable::Instance(), own.get());
}

TEST_F(GroundTableTest, AnAssetOfAnotherTypeIsAnErrorAndTheKitsTableIsUsed) {
  // Occupies the path with an asset that is not a `GroundTable`, so the typed lookup fails
  // although something is there.
  engine::Assets::Add(std::string(GroundTable::kPath), std::make_shared<engine::Material>("NotGround"));
  const GroundTable& table = GroundTable::Instance();
  EXPECT_TRUE(engine::Log::Contains(std::string(GroundTable::kPath), engine::LogLevel::Error));
  EXPECT_EQ(table.frictions.size(), 4U);
}

TEST_F(GroundTableTest, SoundsAreTheRegisteredClips) {
  const GroundTable& table = GroundTable::Instance();
  const auto& grass = table.frictions[GroundTable::kOffTrack];
  EXPECT_EQ(grass.sound(), nullptr);  // nothing registered yet
  // Registered under the name the grass entry holds. The same entry returned null just before, so
  // the clip is looked up on each call and the earlier miss is not remembered.
  auto& clip = engine::Assets::Create<engine::AudioClip>(grass.groundSound, "grass", 1.5F);
  EXPECT_EQ(grass.sound(), &clip);
  EXPECT_EQ(table.frictions[GroundTable::kAsphalt].sound(), nullptr);
}

}  // namespace
