// The loading screen's spinner.

#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "racing/RotateBar.h"

namespace {

TEST_F(RacingTest, SpinnerTurnsAboutTheViewAxisBySpeedPerSecond) {
  // Create leaves the spinner without a parent, so its local angles are measured against the
  // world's axes.
  RotateBar& spinner = engine::SceneObject::Create("Spinner").Add<RotateBar>();
  spinner.speed = 90.0F;
  // At 90 degrees per second half a second turns 45. One 0.05 second step turns 4.5, so the
  // half-degree tolerance would show a step too many.
  engine.Advance(0.5, 0.05);
  const engine::Vector3 angles = spinner.transform().localEulerAngles();
  EXPECT_NEAR(angles.z, 45.0F, 0.5F);
  EXPECT_NEAR(angles.x, 0.0F, 1e-3F);
  EXPECT_NEAR(angles.y, 0.0F, 1e-3F);
}

}  // namespace
