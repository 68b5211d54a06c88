/*
 * Checks where the camera ends up in chase, first-person, orbit and showroom use. The fixture
 * builds a fresh engine, a car at the origin and a camera that targets it. Tests change a mode, a
 * pose or a component, run frames so that the camera is placed, and then read its transform. Most
 * expected positions are worked out from the camera's own public settings, so retuning those
 * doesn't break the tests.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/CameraBody.h"
#include "kit/CameraJoint.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_HoodCamera.h"
#include "kit/ShowroomCamera.h"

namespace {

// The durations in the tests rest on this: 50 frames are 1 s and 150 are 3 s.
constexpr double kFrame = 0.02;

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-3F) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A car heading along +z with a hood camera, and the kit's camera following it.
class DRV_CameraTest : public ::testing::Test {
 protected:
  DRV_CameraTest() {
    car = &engine::SceneObject::Create("Gol(Clone)");
    hoodObject = &engine::SceneObject::Create("HoodCamera", &car->transform());
    // This offset is what the first-person test adds to the car's position.
    hoodObject->transform().localPosition = {0, 1.2F, 0.3F};
    hood = &hoodObject->Add<DRV_HoodCamera>();
    cameraObject = &engine::SceneObject::Create("DRVCamera");
    camera = &cameraObject->Add<DRV_Camera>();
    camera->SetTarget(car);
  }
  void Frames(int n) { engine_.RunFrames(n, kFrame); }
  [[nodiscard]] engine::Vector3 CameraPosition() const { return cameraObject->transform().position(); }

  // Declared as a member, so it exists before the constructor body creates the scene objects.
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  engine::SceneObject* car = nullptr;
  engine::SceneObject* hoodObject = nullptr;
  DRV_HoodCamera* hood = nullptr;
  engine::SceneObject* cameraObject = nullptr;
  DRV_Camera* camera = nullptr;
};

TEST_F(DRV_CameraTest, ChangeCameraCyclesChaseFirstPersonOrbit) {
  EXPECT_EQ(camera->cameraMode(), CameraMode::Chase);
  // Four calls for three modes: the last one proves that the cycle starts again.
  const CameraMode expected[] = {CameraMode::FirstPerson, CameraMode::Orbit, CameraMode::Chase,
                                 CameraMode::FirstPerson};
  for (const CameraMode mode : expected) {
    camera->ChangeCamera();
    EXPECT_EQ(camera->cameraMode(), mode);
  }
}

TEST_F(DRV_CameraTest, ChaseSitsBehindAndAboveTheCarLookingAtIt) {
  Frames(1);
  // The car faces +z from the origin, so behind it is negative z.
  ExpectNear(CameraPosition(), {0, camera->height, -camera->distance});
  const engine::Vector3 look = cameraObject->transform().forward();
  // The forward vector has length one, so 0.9 allows about 26 degrees away from the car's heading.
  EXPECT_GT(look.z, 0.9F);
  EXPECT_LT(look.y, 0.0F);  // looking down at the car
}

TEST_F(DRV_CameraTest, ChaseSwingsRoundAfterTheCarsTurn) {
  Frames(1);
  car->transform().setRotation(engine::Quaternion::Euler(0, 90, 0));  // now heading +x
  Frames(1);
  const engine::Vector3 early = CameraPosition();
  // One frame after the turn the camera must still lag; a camera that snapped round would be near
  // z = 0.
  EXPECT_LT(early.z, -1.0F);  // still mostly behind the old heading
  // Four seconds for the swing to settle. Behind a car heading +x is negative x, and the wider
  // tolerance leaves room for a small remainder of the swing.
  Frames(200);
  ExpectNear(CameraPosition(), {-camera->distance, camera->height, 0}, 1e-2F);
}

TEST_F(DRV_CameraTest, FirstPersonRidesOnTheHoodCamera) {
  camera->ChangeCamera(CameraMode::FirstPerson);
  car->transform().setPosition({10, 0, 5});
  Frames(1);
  // The car's (10, 0, 5) plus the hood's local (0, 1.2, 0.3), with no rotation between them.
  ExpectNear(CameraPosition(), {10, 1.2F, 5.3F});
  hoodObject->setActive(false);  // a car without a usable hood camera: the offset
  Frames(1);
  ExpectNear(CameraPosition(), car->transform().ToWorldPoint(camera->hoodOffset));
}

TEST_F(DRV_CameraTest, OrbitKeepsItsDistanceAtTheDraggedAngles) {
  camera->ChangeCamera(CameraMode::Orbit);
  Frames(1);
  camera->Orbit({300, 1000});  // far past the highest pitch
  Frames(1);
  // Exact equality holds because the pitch is clamped to the limit itself.
  EXPECT_EQ(camera->orbitPitch(), camera->maxOrbitPitch);
  // The orbit's centre is lookAtHeight above the car's origin, so the distance is measured from
  // there and not from the ground.
  const engine::Vector3 pivot{0, camera->lookAtHeight, 0};
  EXPECT_NEAR((CameraPosition() - pivot).magnitude(), camera->orbitDistance, 1e-3);
  EXPECT_GT(CameraPosition().y, pivot.y);
}

TEST_F(DRV_CameraTest, TheShowroomBehaviourTakesOverWhileSwitchedOn) {
  auto& showroom = cameraObject->Add<ShowroomCamera>();
  EXPECT_EQ(camera->showroom(), &showroom);
  Frames(1);
  const engine::Vector3 pivot{0, showroom.pivotHeight, 0};
  EXPECT_NEAR((CameraPosition() - pivot).magnitude(), showroom.distance, 1e-3);
  const float yaw = showroom.yaw();
  Frames(150);  // 3 s: turns on its own after the idle time
  EXPECT_GT(showroom.yaw(), yaw);

  showroom.setEnabled(false);
  // A single frame must be enough to return to the chase position, with no swing from the showroom
  // view.
  Frames(1);
  ExpectNear(CameraPosition(), {0, camera->height, -camera->distance});
}

TEST_F(DRV_CameraTest, AShowroomDragHoldsOffTheAutomaticTurn) {
  auto& showroom = cameraObject->Add<ShowroomCamera>();
  Frames(1);
  showroom.Orbit({10, 0});
  // Read without running a frame, so it already includes the drag; the later comparison is exact
  // because nothing may turn the camera in between.
  const float dragged = showroom.yaw();
  Frames(50);  // 1 s, inside the idle time
  EXPECT_EQ(showroom.yaw(), dragged);
}

// The interpolation goes off for one step and comes back on the next, so each frame is checked
// separately; running both at once would hide the change.
TEST_F(DRV_CameraTest, ResettingToTheHoodViewRunsTheShakeFix) {
  auto& body = hoodObject->Add<CameraBody>();
  Frames(1);
  ASSERT_EQ(body.interpolation, BodyInterpolation::Interpolate);
  camera->ChangeCamera(CameraMode::FirstPerson);
  EXPECT_EQ(body.interpolation, BodyInterpolation::Interpolate);  // waits for a physics step
  Frames(1);                                                      // one physics step of 0.02 s
  EXPECT_EQ(body.interpolation, BodyInterpolation::None);
  Frames(1);
  EXPECT_EQ(body.interpolation, BodyInterpolation::Interpolate);
}

TEST_F(DRV_CameraTest, WithoutATargetTheCameraKeepsStill) {
  camera->SetTarget(nullptr);
  // Placed by hand after the target is removed, so any following that still ran would move it.
  cameraObject->transform().setPosition({3, 4, 5});
  Frames(3);
  ExpectNear(CameraPosition(), {3, 4, 5});
}

}  // namespace
