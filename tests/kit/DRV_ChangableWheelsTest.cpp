/*
 * Checks the wheel catalogues: how they are found, how their JSON lists are parsed, whether the
 * shipped data fits the shops, and how a model is copied onto a car. Instance() looks at a fixed
 * asset path first and builds the catalogue from data when nothing is registered there, so tests
 * steer it by adding an asset before the first call. ParseSection turns text into entries and
 * reports bad input as an empty list plus a logged error. Both the asset registry and the log are
 * reached through static calls, which is why the fixture makes a new engine and clears the log for
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/CarCatalogue.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "kit/DRV_ChangableWheels.h"
#include "kit/DRV_ChangableWheelsOriginal.h"

namespace {

class DRV_ChangableWheelsTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so messages from its start are dropped as
  // well, along with those of earlier tests.
  DRV_ChangableWheelsTest() { engine::Log::Clear(); }
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

TEST_F(DRV_ChangableWheelsTest, InstanceBuildsTheCatalogueFromDataOnceAndRegistersIt) {
  DRV_ChangableWheels* wheels = DRV_ChangableWheels::Instance();
  ASSERT_NE(wheels, nullptr);
  EXPECT_FALSE(wheels->wheels.empty());
  EXPECT_EQ(DRV_ChangableWheels::Instance(), wheels);
  // The catalogue built on first use is also stored under its path, so a direct load finds the
  // same object.
  EXPECT_EQ(engine::Assets::Load<DRV_ChangableWheels>(DRV_ChangableWheels::kPath), wheels);
  // ModelAt hands out the address of the model inside the entry, not a copy.
  EXPECT_EQ(wheels->ModelAt(0), &wheels->wheels[0].wheel);
  // Both ends are checked: one below the first index and one past the last give null instead of
  // reading outside the list.
  EXPECT_EQ(wheels->ModelAt(-1), nullptr);
  EXPECT_EQ(wheels->ModelAt(static_cast<int>(wheels->wheels.size())), nullptr);
}

// The original-wheel shop's catalogue is found the same way, from its own list.
TEST_F(DRV_ChangableWheelsTest, TheOriginalCatalogueIsTheOriginalListKeptForTheRun) {
  DRV_ChangableWheelsOriginal* original = DRV_ChangableWheelsOriginal::Instance();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(DRV_ChangableWheelsOriginal::Instance(), original);
  EXPECT_EQ(engine::Assets::Load<DRV_ChangableWheelsOriginal>(DRV_ChangableWheelsOriginal::kPath), original);
  EXPECT_EQ(original->wheelsOriginalComprar.size(), DRV_ChangableWheels::LoadSection("original").size());
  // Ties the test to the order of the data: moving this wheel from the second place in the list
  // breaks it.
  EXPECT_EQ(original->ModelAt(1)->name, "RodaOriginalClio");
  EXPECT_EQ(original->ModelAt(-1), nullptr);
  // Puts an asset of the wrong type at the other catalogue's path, which must not disturb this
  // one.
  engine::Assets::Add(std::string(DRV_ChangableWheels::kPath), std::make_shared<engine::Material>("NotWheels"));
  EXPECT_NE(DRV_ChangableWheelsOriginal::Instance(), nullptr);  // each catalogue has its own path
}

TEST_F(DRV_ChangableWheelsTest, AnAssetRegisteredByTheSceneIsTheOneUsed) {
  // Registered before the first Instance() call, so the lookup finds it and the data list isn't
  // built.
  auto own = std::make_shared<DRV_ChangableWheels>(
      std::vector<DRV_ChangableWheels::Entry>{{.wheel = {.name = "Only"}, .code = "only", .price = 10}});
  engine::Assets::Add(std::string(DRV_ChangableWheels::kPath), own);
  EXPECT_EQ(DRV_ChangableWheels::Instance(), own.get());
}

TEST_F(DRV_ChangableWheelsTest, AnAssetOfAnotherTypeAtThePathGivesNoCatalogue) {
  engine::Assets::Add(std::string(DRV_ChangableWheels::kPath), std::make_shared<engine::Material>("NotWheels"));
  // The wrong type yields null and an error; the catalogue from data doesn't step in for it.
  EXPECT_EQ(DRV_ChangableWheels::Instance(), nullptr);
  EXPECT_TRUE(engine::Log::Contains(std::string(DRV_ChangableWheels::kPath), engine::LogLevel::Error));
}

TEST_F(DRV_ChangableWheelsTest, DamagedListsAreEmptyWithAnError) {
  struct Case {
    const char* what;
    const char* text;
  };
  // All cases ask for the "custom" list. The second is valid JSON that only holds another list,
  // and the rest have one bad field each.
  const Case cases[] = {
      {"not JSON", "{"},
      {"no such list", R"({"original": []})"},
      {"a wheel without a name", R"({"custom": [{"mesh": "m"}]})"},
      {"a negative price", R"({"custom": [{"name": "A", "price": -1}]})"},
      {"a zero scale", R"({"custom": [{"name": "A", "scale": 0}]})"},
      {"a scale of two numbers", R"({"custom": [{"name": "A", "scale": [1, 1]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clearing, the error of the previous case would satisfy the check for this one.
    engine::Log::Clear();
    EXPECT_TRUE(DRV_ChangableWheels::ParseSection(c.text, "custom", "test").empty());
    EXPECT_TRUE(engine::Log::Contains("[DRV_ChangableWheels] test", engine::LogLevel::Error));
  }
}

TEST_F(DRV_ChangableWheelsTest, AnEntryReadsEveryField) {
  const auto entries = DRV_ChangableWheels::ParseSection(
      R"({"custom": [{"name": "Aro", "label": "Aro Raio", "code": "rodaPer0", "price": 1500, "mesh": "m",
          "scale": [0.9, 0.95, 1], "material": "Mat"}, {"name": "Plain"}]})",
      "custom", "test");
  // The second entry gives only a name, so it shows the defaults while the first sets every field.
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].wheel.name, "Aro");
  EXPECT_EQ(entries[0].label, "Aro Raio");
  EXPECT_EQ(entries[0].code, "rodaPer0");
  EXPECT_EQ(entries[0].price, 1500);
  EXPECT_EQ(entries[0].wheel.mesh, "m");
  EXPECT_EQ(entries[0].wheel.scale, (engine::Vector3{0.9F, 0.95F, 1}));
  EXPECT_EQ(entries[0].wheel.material, "Mat");
  // Defaults: the material takes the wheel's name, the scale is one.
  EXPECT_EQ(entries[1].wheel.material, "Plain");
  EXPECT_EQ(entries[1].wheel.scale, engine::Vector3::one());
}

// The wheel shops' size correction adds a small amount to models below scale
// 1 and a large one (made for models drawn from centimetre meshes, scale 100)
// otherwise; factory wheels are never corrected. Every fitted model must be
// of one of the two kinds, every code unique for the ownership keys.
TEST_F(DRV_ChangableWheelsTest, TheDataSuitsTheWheelShops) {
  const auto custom = DRV_ChangableWheels::LoadSection("custom");
  const auto original = DRV_ChangableWheels::LoadSection("original");
  const auto factory = DRV_ChangableWheels::LoadSection("factory");
  EXPECT_GE(custom.size(), 22U);    // cloud saves carry up to 22 custom-wheel slots
  EXPECT_GE(original.size(), 30U);  // and up to 30 original-wheel slots
  // Factory wheels go with the cars, one entry for each car of the default catalogue.
  EXPECT_EQ(factory.size(), CarCatalogue::LoadDefault().size());

  // One set for both lists, so a code that appears once in custom and once in original fails too.
  std::set<std::string> codes;
  for (const auto* list : {&custom, &original}) {
    for (const auto& e : *list) {
      SCOPED_TRACE(e.wheel.name);
      // Scales from 1 up to 50 are refused because they fit neither correction: 0.95 and 100 pass,
      // 1 and 2 fail. Only x is looked at.
      EXPECT_TRUE(e.wheel.scale.x < 1.0F || e.wheel.scale.x >= 50.0F);
      EXPECT_GT(e.price, 0);
      // insert reports false when the code is already in the set.
      EXPECT_TRUE(codes.insert(e.code).second) << "code used twice: " << e.code;
    }
  }
  EXPECT_TRUE(codes.contains("clioR"));  // the original-wheel shop opens on it
}

TEST_F(DRV_ChangableWheelsTest, AFittedCopyKeepsTheModelsScaleAndDrawsWithTheCarsMaterial) {
  const WheelModel model{.name = "RodaPersonalizada03",
                         .mesh = "wheel_custom_03",
                         .scale = {100, 100, 100},
                         .material = "RodaPersonalizada03"};
  engine::SceneObject& wheel = engine::SceneObject::Create("WheelModel_FL");
  wheel.transform().setPosition({0.7F, 0.3F, 1.2F});
  // The number picks the car's material: "RodaPersonalizada03" with 5 must draw with
  // "RodaPersonalizada03_5".
  engine::SceneObject& copy = model.Clone(wheel.transform(), 5);
  EXPECT_EQ(copy.name(), "RodaPersonalizada03(Clone)");
  EXPECT_EQ(copy.transform().parent(), &wheel.transform());
  // The copy sits exactly on its parent, with no offset of its own.
  EXPECT_EQ(copy.transform().position(), wheel.transform().position());
  EXPECT_EQ(copy.transform().localScale, model.scale);
  const auto* renderer = copy.Find<engine::ShapeRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, "wheel_custom_03");
  EXPECT_EQ(renderer->material(), engine::MaterialLibrary::current().Find("RodaPersonalizada03_5"));
  // Needed beside the comparison above, which two null pointers would also pass.
  EXPECT_NE(renderer->material(), nullptr);
}

}  // namespace
