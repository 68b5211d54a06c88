// The hood camera's menu lock on a car standing still: the height it holds,
// the joint it pins and lets go, and the joint given back for driving.

#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "kit/CameraBody.h"
#include "kit/CameraJoint.h"
#include "kit/DRV_HoodCamera.h"

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

class DRV_HoodCameraTest : public ::testing::Test {
 protected:
  DRV_HoodCameraTest() {
    engine::Time::setPhysicsStep(static_cast<float>(kStep));
    hood = &MakeCar("Car");
    Steps(1);
  }

  DRV_HoodCamera& MakeCar(const char* name) {
    engine::SceneObject& car = engine::SceneObject::Create(name);
    engine::Body& body = car.Add<engine::Body>();
    body.setIsKinematic(true);
    return DRV_HoodCamera::Mount(car, &body);
  }

  void Steps(int n) { engine_.RunFrames(n, kStep); }
  static float LocalY(const DRV_HoodCamera& h) { return h.transform().localPosition.y; }
  static CameraJoint& Joint(const DRV_HoodCamera& h) { return *h.joint(); }
  static engine::Body* CarBody(const DRV_HoodCamera& h) {
    return h.sceneObject().transform().parent()->sceneObject().Find<engine::Body>();
  }
  std::size_t Routines(const DRV_HoodCamera& h) const { return engine_.RunningRoutinesOf(h); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  DRV_HoodCamera* hood = nullptr;
};

TEST_F(DRV_HoodCameraTest, TheLockHoldsTheCapturedHeightWhereTheJointWouldLetItSag) {
  DRV_HoodCamera& loose = MakeCar("Other");
  Steps(1);
  hood->CaptureAndLockImmediate(true);
  const float held = LocalY(*hood);
  Steps(200);
  EXPECT_EQ(LocalY(*hood), held);
  EXPECT_LT(LocalY(loose), held - 0.005F) << "an unlocked camera sags on its spring";

  const CameraJoint& j = Joint(*hood);
  EXPECT_EQ(j.connectedBody(), nullptr);
  EXPECT_EQ(j.yMotion, JointMotion::Locked);
  EXPECT_FALSE(j.autoConfigureConnectedAnchor());
  EXPECT_EQ(j.targetPosition, engine::Vector3{});
}

TEST_F(DRV_HoodCameraTest, ACaptureThatKeepsTheCarAnchorsOnIt) {
  hood->CaptureAndLockImmediate(false);
  const CameraJoint& j = Joint(*hood);
  EXPECT_EQ(j.connectedBody(), CarBody(*hood));
  EXPECT_NEAR(j.VerticalError(), 0.0F, 1e-5F);
  Steps(50);
  EXPECT_EQ(LocalY(*hood), hood->lockedHeight());
}

TEST_F(DRV_HoodCameraTest, CapturesInARowKeepOneHeightRoutine) {
  for (int i = 0; i < 3; ++i) {
    hood->CaptureAndLockImmediate(true);
    Steps(1);
  }
  EXPECT_EQ(Routines(*hood), 1U);
  EXPECT_TRUE(hood->forcingHeight());
}

TEST_F(DRV_HoodCameraTest, ASecondCaptureDoesNotLoseTheCarTheRestoreGoesBackTo) {
  // The garage captures before every switch: the second finds the joint let go.
  engine::Body* car = CarBody(*hood);
  hood->CaptureAndLockImmediate(true);
  hood->CaptureAndLockImmediate(true);
  EXPECT_EQ(hood->restoreBody(), car);
  hood->RestoreJointForGameplay();
  const CameraJoint& j = Joint(*hood);
  EXPECT_EQ(j.connectedBody(), car);
  EXPECT_TRUE(j.autoConfigureConnectedAnchor());
  EXPECT_EQ(j.yMotion, JointMotion::Limited);
  EXPECT_FALSE(hood->locked());
  EXPECT_EQ(Routines(*hood), 0U);
}

TEST_F(DRV_HoodCameraTest, AfterTheRestoreTheCameraRidesTheCarAsOneNeverLocked) {
  DRV_HoodCamera& never = MakeCar("Other");
  Steps(1);
  hood->CaptureAndLockImmediate(true);
  Steps(20);
  hood->RestoreJointForGameplay();
  const float restoredAt = LocalY(*hood);
  // Both cars rise by half a metre and settle: both cameras go with them
  // and hang on their springs alike. The restored joint rests where the
  // lock held the camera.
  for (DRV_HoodCamera* h : {hood, &never}) {
    engine::Transform& car = *h->transform().parent();
    car.setPosition(car.position() + engine::Vector3{0, 0.5F, 0});
  }
  Steps(300);
  EXPECT_NEAR(Joint(*hood).VerticalError(), Joint(never).VerticalError(), 1e-5F);
  EXPECT_LT(Joint(*hood).VerticalError(), -0.005F) << "the spring carries the camera again";
  EXPECT_NEAR(LocalY(*hood), restoredAt + Joint(*hood).VerticalError(), 1e-5F);
}

TEST_F(DRV_HoodCameraTest, ACaptureWhileHiddenWaitsForTheCameraToShow) {
  hood->sceneObject().setActive(false);
  hood->CaptureAndLockImmediate(true);
  EXPECT_EQ(Joint(*hood).yMotion, JointMotion::Locked);
  EXPECT_FALSE(hood->forcingHeight());
  const float held = hood->lockedHeight();
  hood->transform().localPosition.y = held - 0.2F;
  hood->sceneObject().setActive(true);
  EXPECT_TRUE(hood->forcingHeight());
  Steps(30);
  EXPECT_EQ(LocalY(*hood), held);
  // Hiding pauses the lock, showing resumes it with the same height.
  hood->sceneObject().setActive(false);
  EXPECT_EQ(Routines(*hood), 0U);
  hood->sceneObject().setActive(true);
  Steps(5);
  EXPECT_EQ(LocalY(*hood), held);
  EXPECT_EQ(Routines(*hood), 1U);
}

}  // namespace
