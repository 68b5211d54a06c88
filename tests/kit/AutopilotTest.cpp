/*
 * Checks how the autopilot takes hold of a car and lets go of it again. A test spawns cars on the
 * grid, calls Drive with a layout and a direction, runs frames, and then reads the autopilot's
 * record in the input mixer and how far the cars moved along the layout. The circuit's geometry
 * supplies only the grid and the centreline, while a flat box is the ground. A car has to exist
 * before Drive is called, or Drive refuses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "kit/Autopilot.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

constexpr float kStep = 0.02F;

// Barueri's first grid on one wide piece of asphalt: the autopilot's
// switching, without the cost of a whole circuit.
class AutopilotTest : public ::testing::Test {
 protected:
  AutopilotTest() {
    engine::Log::Clear();
    engine::SceneObject& ground = engine::SceneObject::Create("asphalt");
    auto& box = ground.Add<engine::BoxCollider>();
    // No thickness, so the ground lies at height 0, and it reaches 2000 m from the origin each
    // way, because the cars stand at the grid's real coordinates.
    box.setSize({4000, 0, 4000});
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
    autopilot = &engine::SceneObject::Create("Autopilot").Add<Autopilot>();
  }
  // A car on a slot of layout A's grid in the original direction (0 = pole).
  DRV_CarControllerV3& SpawnOnGrid(int index, bool players, std::size_t slot = 0) {
    // Slot 0 is the pole; a slot the grid does not have throws from at() instead of placing the
    // car somewhere odd.
    const TrackGridSlot& pole = track->startGrid(0, 1)->slots.at(slot);
    return *DRV::SpawnCar(DRV::CarTemplates().at(static_cast<std::size_t>(index)),
                          {static_cast<float>(pole.position.x), 0.01F, static_cast<float>(pole.position.z)},
                          engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0), players, true, true);
  }
  static InputMixer& inputs() { return InputMixer::current(); }
  // Metres along layout A from where the car stands.
  [[nodiscard]] double Along(const DRV_CarControllerV3& car) const {
    // The height is dropped and the point projected onto the centreline, so a sideways move hardly
    // counts as progress.
    const engine::Vector3 p = car.transform().position();
    return track->directedCenterline(0, 1).project({p.x, p.z}).s;
  }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  // Shares no ownership: the empty first argument makes a pointer that never deletes the circuit,
  // which LoadedCircuit hands out by reference and which has to outlive the test.
  std::shared_ptr<const TrackGeometry> track{std::shared_ptr<void>{}, &LoadedCircuit("barueri")};
  Autopilot* autopilot = nullptr;
};

TEST_F(AutopilotTest, DrivesThePlayersCarThroughTheAutopilotInputs) {
  DRV_CarControllerV3& car = SpawnOnGrid(0, true);
  ASSERT_TRUE(autopilot->Drive(track, 0, 1));
  EXPECT_EQ(autopilot->drivenCar(), &car);
  const double start = Along(car);
  engine_.RunFrames(150, kStep);  // 3 s
  EXPECT_TRUE(inputs().IsLive(InputSource::Autopilot));
  EXPECT_GT(inputs().Record(InputSource::Autopilot).throttleInput, 0.5F);
  EXPECT_GT(car.inputs().throttleInput, 0.5F) << "the car reads what the autopilot writes";
  EXPECT_GT(Along(car) - start, 8.0) << "pulled away along the layout";
}

TEST_F(AutopilotTest, AGivenCarIsDrivenInsteadOfThePlayers) {
  // The player's car stands on the second slot, behind the one driven.
  DRV_CarControllerV3& players = SpawnOnGrid(0, true, 1);
  // Keeps the player's car from answering the mixer's inputs, so that it should stay within 10 cm
  // of its slot while the other one pulls away.
  players.canControl = false;
  DRV_CarControllerV3& other = SpawnOnGrid(1, false);
  autopilot->car = &other;
  ASSERT_TRUE(autopilot->Drive(track, 0, 1));
  EXPECT_EQ(autopilot->drivenCar(), &other);
  const double otherStart = Along(other);
  const double playersStart = Along(players);
  engine_.RunFrames(150, kStep);
  EXPECT_GT(Along(other) - otherStart, 8.0);
  EXPECT_NEAR(Along(players), playersStart, 0.1);
}

TEST_F(AutopilotTest, SwitchedOffItLetsGoOfEveryControl) {
  struct Case {
    const char* how;
    void (*switchOff)(Autopilot&);
  };
  const Case cases[] = {
      {"Off", [](Autopilot& a) { a.Off(); }},
      {"disabled", [](Autopilot& a) { a.setEnabled(false); }},
      {"its car destroyed", [](Autopilot& a) { engine::Destroy(a.drivenCar()->sceneObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The "disabled" case leaves the component off, so each round switches it on again before it
    // drives.
    autopilot->setEnabled(true);
    SpawnOnGrid(0, true);
    ASSERT_TRUE(autopilot->Drive(track, 0, 1));
    engine_.RunFrames(50, kStep);
    ASSERT_TRUE(inputs().IsLive(InputSource::Autopilot));
    c.switchOff(*autopilot);
    engine_.RunFrames(3, kStep);
    EXPECT_FALSE(inputs().IsLive(InputSource::Autopilot));
    EXPECT_EQ(inputs().Read().throttleInput, 0);
    // The first two cases leave their car standing, the third has already destroyed it. It has to
    // go before the next round spawns a new player's car on the same slot.
    if (DRV_CarControllerV3* car = DRV_SceneManager::Instance().player()) engine::Destroy(car->sceneObject());
    engine_.RunFrames(1, kStep);
  }
}

TEST_F(AutopilotTest, WithoutACarOrALayoutItStaysOffAndSaysWhy) {
  EXPECT_FALSE(autopilot->Drive(track, 0, 1));
  EXPECT_TRUE(engine::Log::Contains("[Autopilot] there is no car to drive", engine::LogLevel::Error));
  SpawnOnGrid(0, true);
  // The number of layouts is the first index past the last one. A car is spawned by now, so the
  // refusal can only be about the layout.
  EXPECT_FALSE(autopilot->Drive(track, track->layouts().size(), 1));
  EXPECT_TRUE(engine::Log::Contains("[Autopilot] the circuit has no layout", engine::LogLevel::Error));
  EXPECT_FALSE(autopilot->Drive(nullptr, 0, 1));
  EXPECT_FALSE(autopilot->driving());
  engine_.RunFrames(5, kStep);
  EXPECT_FALSE(inputs().IsLive(InputSource::Autopilot));
}

TEST_F(AutopilotTest, TheDriverCountsOnWhatTheCarCanDo) {
  DRV_CarControllerV3& car = SpawnOnGrid(0, true);
  const AutopilotTuning stock = Autopilot::TuningFor(car);
  // Planned a little below the car's limits.
  const float grip = car.model()->setup().tyre.grip;
  // The planned grip has to lie between 70% and 100% of the tyre's own.
  EXPECT_LT(stock.grip, grip);
  EXPECT_GT(stock.grip, 0.7 * grip);
  // The car's figure is in km/h and the plan's in m/s: the 100 set below becomes about 27.8.
  EXPECT_NEAR(stock.topSpeed, car.maxspeed / 3.6, 1e-4);
  car.brakeTorque *= 0.5F;
  car.maxEngineTorque *= 0.5F;
  car.maxspeed = 100;
  const AutopilotTuning weaker = Autopilot::TuningFor(car);
  EXPECT_LT(weaker.brakingDecel, stock.brakingDecel);
  EXPECT_LT(weaker.acceleration, stock.acceleration);
  EXPECT_NEAR(weaker.topSpeed, 100 / 3.6, 1e-4);
}

}  // namespace
