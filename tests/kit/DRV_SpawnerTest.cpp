/*
 * Checks that the race scene's spawner puts the selected car on the grid, registered and drivable,
 * before the first start runs. The fixture lays out a scene in which a probe records what its own
 * start finds, while a switch object activates the spawner during waking. Each load writes the new
 * probe, spawner and camera into the fixture, so tests set the prefs first, then call `LoadRace`,
 * then look at the pointers. Further tests cover stored indices outside the templates,
 * reactivation of the spawner and a camera created after the car.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/DRV_Spawner.h"

namespace {

// The three coordinates all differ and none is zero, so a swapped or dropped axis shows up in the
// position checks.
const engine::Vector3 kGrid{120, 0.01F, -40};
constexpr float kGridHeading = 135;

// What the race scene's first start finds.
struct SeenAtStart {
  std::string carName;
  engine::Vector3 position;
  float heading = 0;
  bool isPlayersCar = false;
  bool canControl = false;
  bool engineRunning = false;
  engine::SceneObject* cameraTarget = nullptr;
};

// Made before everything else in the scene, so its start runs first.
class StartProbe final : public engine::Component {
 public:
  // Stays empty when no car existed at the start, which keeps "no car" apart from a car whose
  // recorded flags are all false.
  std::optional<SeenAtStart> seen;
  std::vector<DRV_CarControllerV3*> cars;
  void Begin() override {
    // Kept as a full list so that a test can also prove there was exactly one car; only the first
    // is described in `seen`.
    cars = engine::FindAllInScene<DRV_CarControllerV3>();
    if (cars.empty()) return;
    const DRV_CarControllerV3& car = *cars.front();
    const DRV_Camera* camera = engine::FindInScene<DRV_Camera>();
    seen = SeenAtStart{.carName = car.sceneObject().name(),
                       .position = car.transform().position(),
                       .heading = car.transform().rotation().yaw(),
                       .isPlayersCar = DRV_SceneManager::Instance().player() == &car,
                       .canControl = car.canControl,
                       .engineRunning = car.engineRunning,
                       .cameraTarget = camera != nullptr ? camera->target() : nullptr};
  }
};

// The race set-up: switches the grid's spawner on while the scene wakes.
class GridSwitch final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> spawner;
  // Activation has to happen in `Wake`: done in a `Begin`, it would come after the probe's start,
  // and the probe would find no car.
  void Wake() override { spawner->setActive(true); }
};

// A race scene as the game lays it: a probe, the spawner (built inactive),
// the set-up that switches it on, and the kit's camera last.
class DRV_SpawnerTest : public ::testing::Test {
 protected:
  DRV_SpawnerTest() {
    engine::Log::Clear();
    // Boot is index 0 and does nothing; Race is index 1, the one `LoadRace` switches to.
    engine_.SetBuildList(
        {{"Boot", [] {}}, {"Race", [this] {
                             probe = &engine::SceneObject::Create("Probe").Add<StartProbe>();
                             engine::SceneObject& spawnerObject = engine::SceneObject::Create("Spawner1");
                             spawnerObject.transform().SetPose(kGrid, engine::Quaternion::Euler(0, kGridHeading, 0));
                             // Posed and switched off before the component is added, so the
                             // spawner cannot wake early and already has the grid's pose when it
                             // does.
                             spawnerObject.setActive(false);
                             spawner = &spawnerObject.Add<DRV_Spawner>();
                             // The reference is filled in after `Add` returns, so this relies on
                             // `Wake` running once the scene has been laid out. If it ran inside
                             // `Add`, the reference would still be empty.
                             engine::SceneObject::Create("ControleSpaw").Add<GridSwitch>().spawner = &spawnerObject;
                             camera = &engine::SceneObject::Create("DRVCamera").Add<DRV_Camera>();
                           }}});
  }
  // The switch builds and wakes the scene; the frame after it lets the starts run, the probe's
  // among them.
  void LoadRace() {
    engine_.SwitchSceneNow(1);
    engine_.RunFrames(1);
  }
  engine::Prefs& prefs() { return engine_.prefs(); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  StartProbe* probe = nullptr;
  DRV_Spawner* spawner = nullptr;
  DRV_Camera* camera = nullptr;
};

TEST_F(DRV_SpawnerTest, TheSelectedCarIsOnTheGridAsThePlayersBeforeAnythingStarts) {
  const std::vector<CarTemplate>& templates = DRV::CarTemplates();
  // Index 5 needs at least six templates; with fewer, both the stored choice and the lookup below
  // would be out of range.
  ASSERT_GT(templates.size(), 5U);
  prefs().SetInt("selectedIndexCar", 5);
  LoadRace();
  ASSERT_TRUE(probe->seen.has_value()) << "no car when the first start ran";
  const SeenAtStart& seen = *probe->seen;
  EXPECT_EQ(probe->cars.size(), 1U);
  EXPECT_EQ(seen.carName, templates[5].name + "(Clone)");
  EXPECT_NEAR(seen.position.x, kGrid.x, 1e-4);
  EXPECT_NEAR(seen.position.y, kGrid.y, 1e-4);
  EXPECT_NEAR(seen.position.z, kGrid.z, 1e-4);
  EXPECT_NEAR(seen.heading, kGridHeading, 1e-3);
  EXPECT_TRUE(seen.isPlayersCar);
  EXPECT_TRUE(seen.canControl);
  EXPECT_TRUE(seen.engineRunning);
  // Ties the spawner's own record to the car found in the scene, so the two cannot be different
  // objects.
  EXPECT_EQ(spawner->spawned(), probe->cars.front());
}

TEST_F(DRV_SpawnerTest, TheKitsCameraFollowsTheSpawnedCar) {
  LoadRace();
  ASSERT_TRUE(probe->seen.has_value());
  ASSERT_NE(spawner->spawned(), nullptr);
  EXPECT_EQ(camera->target(), &spawner->spawned()->sceneObject());
}

TEST_F(DRV_SpawnerTest, AStoredIndexOutsideTheTemplatesSpawnsCarZeroWithAWarning) {
  const int count = static_cast<int>(DRV::CarTemplates().size());
  struct Case {
    std::optional<int> stored;
    int spawned;
    bool warned;
  };
  // `count - 1` is the last valid index and `count` the first invalid one, so an error of one in
  // either direction fails. An absent key also gives car 0, but without a warning, since nothing
  // wrong was stored.
  const Case cases[] = {
      {std::nullopt, 0, false}, {0, 0, false}, {count - 1, count - 1, false},
      {count, 0, true},         {-1, 0, true}, {9999, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // The log keeps earlier messages, so a warning from the previous row would otherwise count for
    // this one.
    engine::Log::Clear();
    if (c.stored) {
      prefs().SetInt("selectedIndexCar", *c.stored);
    } else {
      prefs().DeleteKey("selectedIndexCar");
    }
    LoadRace();
    ASSERT_NE(spawner->spawned(), nullptr);
    EXPECT_EQ(spawner->spawned()->sceneObject().name(),
              DRV::CarTemplates()[static_cast<std::size_t>(c.spawned)].name + "(Clone)");
    EXPECT_EQ(engine::Log::Contains("[DRV_Spawner]", engine::LogLevel::Warning), c.warned);
    // The selection is the garage's: the spawner reads it and leaves it be.
    EXPECT_EQ(prefs().HasKey("selectedIndexCar"), c.stored.has_value());
  }
}

TEST_F(DRV_SpawnerTest, SwitchedOffAndOnAgainItSpawnsNoSecondCar) {
  LoadRace();
  // The spawner already has its car from the load; waking or being enabled again must leave the
  // number of cars at one.
  spawner->sceneObject().setActive(false);
  spawner->sceneObject().setActive(true);
  engine_.RunFrames(1);
  EXPECT_EQ(engine::FindAllInScene<DRV_CarControllerV3>().size(), 1U);
}

TEST_F(DRV_SpawnerTest, ACameraMadeAfterTheCarWokeStillFindsIt) {
  // Replaces the fixture's scene with one that has no camera and whose spawner is active from the
  // outset.
  engine_.SetBuildList(
      {{"Boot", [] {}}, {"Race", [this] { spawner = &engine::SceneObject::Create("Spawner1").Add<DRV_Spawner>(); }}});
  engine_.SwitchSceneNow(1);
  // Made after the spawner woke and registered the car.
  camera = &engine::SceneObject::Create("DRVCamera").Add<DRV_Camera>();
  // The car was registered before this camera could listen, so it has no target yet. The frame
  // below must make it pick up the existing player's car without a new announcement.
  ASSERT_EQ(camera->target(), nullptr);
  engine_.RunFrames(1);
  ASSERT_NE(spawner->spawned(), nullptr);
  EXPECT_EQ(camera->target(), &spawner->spawned()->sceneObject());
}

}  // namespace
