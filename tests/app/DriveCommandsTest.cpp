// The console's drive command on a car standing on the grid of a race scene
// (build index 2, barueri's) laid on one wide piece of asphalt.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ConsoleDriver.h"
#include "content/CarCatalogue.h"
#include "content/CircuitCatalogue.h"
#include "engine/BoxCollider.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"
#include "sim/TrackGeometry.h"
#include "tests/app/ConsoleFixture.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ASSERT_TRUE and ASSERT_FALSE need a function returning void, and on failure they leave this
// function alone: the scene then has its asphalt but no car.
void BuildRoad() {
  engine::SceneObject& ground = engine::SceneObject::Create("asphalt");
  auto& box = ground.Add<engine::BoxCollider>();
  box.setSize({4000, 0, 4000});
  box.setIsSurface(true);
  box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
  const engine::DataResult<TrackGeometry> circuit = CircuitCatalogue::LoadGeometry("barueri");
  ASSERT_TRUE(circuit.ok()) << circuit.error();
  // The autopilot test takes its centerline with the same pair 0, 1, so the car starts on the
  // layout it is measured against. front() needs at least one slot in that grid.
  const TrackGridSlot& pole = circuit.value->startGrid(0, 1)->slots.front();
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  ASSERT_FALSE(catalogue.empty());
  (void)DRV_CarControllerV3::Create(catalogue[0],
                                    {static_cast<float>(pole.position.x), 0, static_cast<float>(pole.position.z)},
                                    engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0));
}

// A scene's place in this list is its build index: Fixture is 0, Menu 1 and Barueri 2. A scene
// inserted before Barueri would shift it off the index its circuit goes with.
std::vector<engine::SceneDefinition> RoadScenes() {
  return {{"Fixture", [] {}},
          {"Menu", [] {}},
          {"Barueri", BuildRoad},
          {"Showroom", [] {
             // Two cars in one scene bring out the "more than one car" answer, so the catalogue
             // must hold at least two entries.
             const CarCatalogue catalogue = CarCatalogue::LoadDefault();
             (void)DRV_CarControllerV3::Create(catalogue[0], {}, {});
             (void)DRV_CarControllerV3::Create(catalogue[1], {10, 0, 0}, {});
           }}};
}

class DriveTest : public ::testing::Test {
 protected:
  // The layout and grid choices are stored before a test loads Barueri, so the race scene finds
  // them in place.
  DriveTest() : game(HeadlessGameOptions{.persistentSave = false}, RoadScenes()) {
    game.Boot();
    game.engine().prefs().SetInt(SaveKeys::kIdTracado, 1);
    game.engine().prefs().SetInt(SaveKeys::kIdSpaw, 1);
  }
  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }
  // Looks the car up afresh on each call, so no reference outlives a scene load. Call it only
  // while the scene holds a car, since the result is dereferenced unchecked.
  DRV_CarControllerV3& Car() { return *game.engine().FindInScene<DRV_CarControllerV3>(); }

  HeadlessGame game;
};

// Goes through three scenes in turn: the starting one without a car, Showroom with two, Barueri
// with one. The malformed commands come last, where a car can be driven, so only their arguments
// can be the cause.
TEST_F(DriveTest, BadDriveCommandsSayWhy) {
  EXPECT_THAT(Run("drive auto"), ElementsAre("error: this scene is no race: the autopilot has no track to follow"));
  EXPECT_THAT(Run("drive 0.5 0 0"), ElementsAre("error: there is no car to drive here"));
  EXPECT_THAT(Run("load Showroom"), IsEmpty());
  EXPECT_THAT(Run("drive 0.5 0 0"), ElementsAre("error: there is more than one car here: drive works in a race"));
  EXPECT_THAT(Run("load Barueri"), IsEmpty());
  const char* usage = "error: usage: drive auto [EDGE]|off|THROTTLE BRAKE STEER";
  EXPECT_THAT(Run("drive"), ElementsAre(usage));
  EXPECT_THAT(Run("drive fast"), ElementsAre(usage));
  EXPECT_THAT(Run("drive 1 0"), ElementsAre(usage));
  EXPECT_THAT(Run("drive 2 0 0"), ElementsAre("error: throttle 2 is outside 0..1"));
  // The throttle of 1 sits on the end of its range and is accepted, so the error names the brake.
  EXPECT_THAT(Run("drive 1 -0.5 0"), ElementsAre("error: brake -0.5 is outside 0..1"));
  EXPECT_THAT(Run("drive 1 0 1.5"), ElementsAre("error: steering 1.5 is outside -1..1"));
  EXPECT_THAT(Run("drive auto 20"), ElementsAre("error: edge margin 20 is outside -3..10"));
}

TEST_F(DriveTest, HeldControlsDriveTheCarUntilOff) {
  ASSERT_THAT(Run("load Barueri"), IsEmpty());
  EXPECT_THAT(Run("drive 1 0 0"), IsEmpty());
  EXPECT_THAT(Run("wait 3"), IsEmpty());
  EXPECT_GT(Car().speed(), 20.0F);
  EXPECT_TRUE(InputMixer::current().IsLive(InputSource::Script));
  // Exact comparison is sound here, as 1 and 0 have exact float values.
  EXPECT_EQ(InputMixer::current().Read().throttleInput, 1.0F);

  EXPECT_THAT(Run("drive off"), IsEmpty());
  // Frames must run between the command and the reading, so that the mixer is seen after the
  // release has passed through the game loop.
  EXPECT_THAT(Run("frames 2"), IsEmpty());
  EXPECT_FALSE(InputMixer::current().IsLive(InputSource::Script));
  EXPECT_EQ(InputMixer::current().Read().throttleInput, 0.0F);
}

TEST_F(DriveTest, TheAutopilotFollowsTheLayoutFromTheGrid) {
  ASSERT_THAT(Run("load Barueri"), IsEmpty());
  const engine::DataResult<TrackGeometry> circuit = CircuitCatalogue::LoadGeometry("barueri");
  ASSERT_TRUE(circuit.ok());
  const TrackPath road = circuit.value->directedCenterline(0, 1);
  EXPECT_THAT(Run("drive auto"), IsEmpty());
  // A minute along the layout, never far from its centerline.
  double farthest = 0;
  for (int second = 0; second < 60; ++second) {
    ASSERT_THAT(Run("wait 1"), IsEmpty());
    const engine::Vector3 p = Car().transform().position();
    const TrackProjection here = road.project({p.x, p.z});
    // EXPECT rather than ASSERT, so one run lists every second at which the car was too far out.
    EXPECT_LT(here.distance, 12.0) << "after " << second + 1 << " s";
    // A car just behind the start line projects near the end of the loop: on a road 3000 long, s =
    // 2990 counts as 0, while s = 900 counts as 900. Taking the maximum keeps earlier progress
    // when a later reading counts as 0.
    farthest = std::max(farthest, here.s < road.length() / 2 ? here.s : 0.0);
  }
  EXPECT_GT(farthest, 800.0) << "the car went round the first corners";
  EXPECT_TRUE(InputMixer::current().IsLive(InputSource::Autopilot));
  // No "drive off" is sent, so the scene change itself has to release the autopilot.
  EXPECT_THAT(Run("load Fixture"), IsEmpty());
  EXPECT_THAT(Run("frames 2"), IsEmpty());
  EXPECT_FALSE(InputMixer::current().IsLive(InputSource::Autopilot)) << "leaving the race ends it";
}

}  // namespace
}  // namespace app::testing
