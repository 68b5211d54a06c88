// The hood cameras of the showroom's cars while the player browses them all.

#include <gtest/gtest.h>

#include <map>

#include "GarageFixture.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/CameraJoint.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_HoodCamera.h"

namespace {

// Searches below the car's own object, and names the car in the failure when no hood camera is
// found there.
DRV_HoodCamera& HoodOf(const DRV_CarControllerV3& car) {
  DRV_HoodCamera* hood = car.sceneObject().FindBelow<DRV_HoodCamera>(true);
  EXPECT_NE(hood, nullptr) << car.sceneObject().name();
  return *hood;
}

TEST_F(GarageTest, EveryHoodCameraHoldsItsHeightWhileEveryCarIsBrowsed) {
  DRV_CarSelectionExample& d = StartDealership();
  engine.RunFrames(30);
  const std::size_t count = d._spawnedVehicles.size();
  ASSERT_GT(count, 2U);
  // Twice round the showroom, a second on each car.
  std::map<const DRV_HoodCamera*, float> held;
  for (std::size_t step = 0; step < 2 * count; ++step) {
    // Taken before NextVehicle, which moves selectedIndex on; read afterwards it would be the
    // camera of the car coming into view.
    const DRV_HoodCamera& leaving = HoodOf(Live(d._spawnedVehicles[static_cast<std::size_t>(d.selectedIndex)]));
    d.NextVehicle();
    EXPECT_TRUE(leaving.locked());
    // The first time a car is left its height is only recorded, so the comparison starts to count
    // on the second round. It is exact, so even a tiny drift from one visit to the next fails.
    if (!held.contains(&leaving)) held[&leaving] = leaving.lockedHeight();
    EXPECT_EQ(leaving.lockedHeight(), held[&leaving]) << "each capture finds the height the lock kept";
    engine.RunFrames(60);
    const DRV_HoodCamera& shown = HoodOf(Live(d._spawnedVehicles[static_cast<std::size_t>(d.selectedIndex)]));
    if (shown.locked()) {
      EXPECT_TRUE(shown.forcingHeight());
      EXPECT_EQ(shown.transform().localPosition.y, shown.lockedHeight());
    }
  }
  // One entry per car shows that the rounds really left every car.
  EXPECT_EQ(held.size(), count);
  for (const auto& car : d._spawnedVehicles) {
    const DRV_HoodCamera& hood = HoodOf(Live(car));
    EXPECT_EQ(hood.transform().localPosition.y, held[&hood]);
    EXPECT_NE(hood.restoreBody(), nullptr) << "the restore still knows its car";
  }
}

}  // namespace
