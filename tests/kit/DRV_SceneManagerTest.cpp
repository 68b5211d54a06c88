/*
 * Checks how a car is spawned, made the player's, released and destroyed, and how the rest of the
 * program hears of it. Each fixture test gets its own engine run with prefs that are not
 * persisted, plus a log subscribed to the load, registration and release events. Tests can
 * therefore compare both the resulting state and the order of the announcements. The manager's
 * state belongs to the current engine run, which the last test shows by nesting a second engine
 * inside the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"

namespace {

// Listens to the registration events for as long as it lives, writing what
// it heard, in order, into `heard`.
class RegistrationLog {
 public:
  RegistrationLog() {
    load_ = DRV_SceneManager::CustomizationLoadRequested.Add(
        [this](DRV_CarControllerV3& car) { heard.push_back("load " + car.sceneObject().name()); });
    registered_ = DRV::PlayerVehicleRegistered.Add([this](DRV_CarControllerV3& car) {
      // The paint layer relies on this: by now the car is the player's.
      const bool isPlayer = DRV_SceneManager::Instance().player() == &car;
      heard.push_back("registered " + car.sceneObject().name() + (isPlayer ? "" : " (not the player's)"));
    });
    // Takes a pointer, unlike the other two handlers, because a release is announced even when
    // there was no player's car; null is logged as "none".
    released_ = DRV::PlayerVehicleDeRegistered.Add([this](DRV_CarControllerV3* car) {
      heard.push_back("released " + (car != nullptr ? car->sceneObject().name() : std::string("none")));
    });
  }
  ~RegistrationLog() {
    DRV_SceneManager::CustomizationLoadRequested.Remove(load_);
    DRV::PlayerVehicleRegistered.Remove(registered_);
    DRV::PlayerVehicleDeRegistered.Remove(released_);
  }
  // The handlers capture `this` and the destructor removes the tokens, so a copy would hold tokens
  // for handlers that still write into the original.
  RegistrationLog(const RegistrationLog&) = delete;
  RegistrationLog& operator=(const RegistrationLog&) = delete;

  std::vector<std::string> heard;

 private:
  engine::EventToken load_;
  engine::EventToken registered_;
  engine::EventToken released_;
};

class DRV_SceneManagerTest : public ::testing::Test {
 protected:
  static DRV_SceneManager& manager() { return DRV_SceneManager::Instance(); }
  static const CarTemplate& First() { return DRV::CarTemplates().at(0); }
  static const CarTemplate& Second() { return DRV::CarTemplates().at(1); }
  // Dereferences the result unchecked, so it suits only templates that are known to spawn. The car
  // starts at the origin, not controllable and with its engine off.
  static DRV_CarControllerV3& Spawn(const CarTemplate& car, bool registered = false) {
    return *DRV::SpawnCar(car, {}, engine::Quaternion::identity(), registered, false, false);
  }

  // Declared before `log`, so the engine exists when the log subscribes and is still alive when it
  // unsubscribes: members are destroyed in reverse order.
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  RegistrationLog log;
};

TEST_F(DRV_SceneManagerTest, TheTemplatesAreTheCatalogueInItsOrderReadOncePerRun) {
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  const std::vector<CarTemplate>& templates = DRV::CarTemplates();
  // Must stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(templates.size(), catalogue.size());
  ASSERT_FALSE(templates.empty());
  for (std::size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(templates[i].name, catalogue[i].name) << i;
  // Compares addresses, not contents: a second reading would give equal templates in another
  // vector.
  EXPECT_EQ(&DRV::CarTemplates(), &templates) << "read again within one run";
}

TEST_F(DRV_SceneManagerTest, SpawningSetsTheThreeFlagsAndNamesTheCopy) {
  struct Case {
    bool registered;
    bool controllable;
    bool engineRunning;
  };
  // The last two rows set `controllable` opposite to the other two flags, so a mix-up with either
  // of them fails.
  const Case cases[] = {{false, false, false}, {true, true, true}, {false, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.registered << c.controllable << c.engineRunning);
    // Nothing destroys the cars of earlier rows, so releasing here gives each row the same start,
    // with no player's car.
    manager().DeRegisterPlayer();
    DRV_CarControllerV3* car = DRV::SpawnCar(First(), {3, 0, 4}, engine::Quaternion::Euler(0, 90, 0), c.registered,
                                             c.controllable, c.engineRunning);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->sceneObject().name(), First().name + "(Clone)");
    EXPECT_EQ(car->canControl, c.controllable);
    EXPECT_EQ(car->engineRunning, c.engineRunning);
    EXPECT_EQ(manager().player() == car, c.registered);
    EXPECT_NEAR(car->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(car->transform().rotation().yaw(), 90, 1e-3);
  }
}

TEST_F(DRV_SceneManagerTest, RegisteringLoadsTheTuningFirstWhenAskedThenTellsTheLayersAbove) {
  struct Case {
    bool loadCustomizationAtFirst;
    std::vector<std::string> heard;
  };
  const std::string name = First().name + "(Clone)";
  const Case cases[] = {
      {true, {"load " + name, "registered " + name}},
      {false, {"registered " + name}},
  };
  // Spawned unregistered, so the loop makes the first registration. The second row registers a car
  // that is already the player's and still expects the announcement, now without the load before
  // it.
  DRV_CarControllerV3& car = Spawn(First());
  for (const Case& c : cases) {
    log.heard.clear();
    manager().loadCustomizationAtFirst = c.loadCustomizationAtFirst;
    DRV::RegisterPlayerVehicle(car);
    EXPECT_EQ(manager().activePlayerVehicle.get(), &car);
    EXPECT_EQ(log.heard, c.heard);
  }
}

TEST_F(DRV_SceneManagerTest, ReleasingLeavesNoPlayersCarAndSaysWhichWasLet) {
  DRV_CarControllerV3& car = Spawn(First(), true);
  // Drops what the registering spawn logged, leaving only the two releases to compare.
  log.heard.clear();
  DRV::DeRegisterPlayerVehicle();
  EXPECT_EQ(manager().player(), nullptr);
  // The second release finds no player's car and must still be announced, as "released none".
  DRV::DeRegisterPlayerVehicle();
  EXPECT_EQ(log.heard, (std::vector<std::string>{"released " + car.sceneObject().name(), "released none"}));
}

TEST_F(DRV_SceneManagerTest, TheCameraFollowsEachNewPlayersCarAndStaysOnTheReleasedOne) {
  DRV_Camera& camera = engine::SceneObject::Create("DRVCamera").Add<DRV_Camera>();
  DRV_CarControllerV3& first = Spawn(First(), true);
  // No frame has run, so the camera must take its target while the car is being registered, not in
  // a later update.
  EXPECT_EQ(camera.target(), &first.sceneObject());
  DRV_CarControllerV3& second = Spawn(Second(), true);
  EXPECT_EQ(camera.target(), &second.sceneObject());
  // In the garage the released car stays on show.
  DRV::DeRegisterPlayerVehicle();
  EXPECT_EQ(camera.target(), &second.sceneObject());
}

TEST_F(DRV_SceneManagerTest, ADestroyedCarIsNoLongerThePlayers) {
  DRV_CarControllerV3& car = Spawn(First(), true);
  ASSERT_EQ(manager().player(), &car);
  engine::Destroy(car.sceneObject());
  // The check waits for one frame, so it does not demand that the player be cleared inside
  // `Destroy` itself.
  engine_.RunFrames(1);
  EXPECT_EQ(manager().player(), nullptr);
}

TEST_F(DRV_SceneManagerTest, EachRunHasItsOwnSceneManager) {
  DRV_CarControllerV3& car = Spawn(First(), true);
  ASSERT_EQ(manager().player(), &car);
  manager().loadCustomizationAtFirst = false;
  {
    // While this engine lives, `Instance()` answers with its manager: no player, and the load flag
    // at its default of true although the outer run set it to false. Once the block ends, the
    // outer manager is current again with its car intact.
    engine::Engine other{engine::EngineOptions{.persistentPrefs = false}};
    EXPECT_EQ(DRV_SceneManager::Instance().player(), nullptr);
    EXPECT_TRUE(DRV_SceneManager::Instance().loadCustomizationAtFirst);
  }
  EXPECT_EQ(manager().player(), &car);
}

}  // namespace
