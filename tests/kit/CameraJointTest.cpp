#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "kit/CameraBody.h"
#include "kit/CameraJoint.h"

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A hood camera body 1.2 m above a car's origin, jointed to the car.
class CameraJointTest : public ::testing::Test {
 protected:
  CameraJointTest() {
    engine::Time::setPhysicsStep(static_cast<float>(kStep));
    car = &engine::SceneObject::Create("Car");
    camera = &engine::SceneObject::Create("HoodCamera", &car->transform());
    camera->transform().localPosition = {0, 1.2F, 0.3F};
    body = &camera->Add<CameraBody>();
    joint = &camera->Add<CameraJoint>();
    carBody = &car->Add<engine::Body>();
    carBody->setIsKinematic(true);
    joint->setConnectedBody(carBody);
  }
  void Steps(int n) { engine_.RunFrames(n, kStep); }
  [[nodiscard]] float Height() const { return camera->transform().position().y; }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  engine::SceneObject* car = nullptr;
  engine::Body* carBody = nullptr;
  engine::SceneObject* camera = nullptr;
  CameraBody* body = nullptr;
  CameraJoint* joint = nullptr;
};

TEST_F(CameraJointTest, AFreeJointSagsUnderGravityByWeightOverStiffness) {
  joint->yMotion = JointMotion::Free;
  body->interpolation = BodyInterpolation::None;
  Steps(300);
  const float sag = body->mass * CameraJoint::kGravity / joint->spring;
  EXPECT_NEAR(Height(), 1.2F - sag, 1e-4);
}

TEST_F(CameraJointTest, ALimitedJointStopsAtItsLimit) {
  joint->yMotion = JointMotion::Limited;
  joint->linearLimit = 0.004F;  // less than the free sag
  body->interpolation = BodyInterpolation::None;
  Steps(300);
  EXPECT_NEAR(Height(), 1.2F - 0.004F, 1e-5);
}

TEST_F(CameraJointTest, ALockedJointHoldsTheHeightExactly) {
  joint->yMotion = JointMotion::Locked;
  Steps(100);
  EXPECT_FLOAT_EQ(Height(), 1.2F);
}

TEST_F(CameraJointTest, TheSpringSettlesWithoutRingingAtStiffSettings) {
  joint->yMotion = JointMotion::Free;
  joint->spring = 200000;  // far stiffer than an explicit step could follow
  joint->damper = 50;
  body->useGravity = false;
  body->interpolation = BodyInterpolation::None;
  Steps(1);
  camera->transform().localPosition.y = 1.3F;  // knocked 10 cm up
  Steps(200);
  EXPECT_NEAR(Height(), 1.2F, 1e-4);
}

TEST_F(CameraJointTest, ADisconnectedJointHoldsItsWorldAnchorWhileTheCarMoves) {
  joint->yMotion = JointMotion::Locked;
  Steps(1);
  joint->setAutoConfigureConnectedAnchor(false);
  const engine::Vector3 anchorWorld = camera->transform().ToWorldPoint(joint->anchor);
  joint->setConnectedBody(nullptr);
  joint->connectedAnchor = anchorWorld;
  car->transform().setPosition({0, -0.05F, 0});  // the car sinks 5 cm
  Steps(2);
  EXPECT_NEAR(Height(), 1.2F, 1e-5);

  joint->setConnectedBody(carBody);  // connected again, without the automatic anchor
  joint->connectedAnchor = {0, 1.2F, 0.3F};
  Steps(2);
  EXPECT_NEAR(Height(), 1.15F, 1e-5);
}

TEST_F(CameraJointTest, TheAutomaticConnectedAnchorRestsTheJointWhereItIs) {
  camera->transform().localPosition.y = 1.0F;
  joint->setConnectedBody(carBody);
  EXPECT_NEAR(joint->connectedAnchor.y, 1.0F, 1e-6);
  EXPECT_NEAR(joint->VerticalError(), 0.0F, 1e-6);
  joint->setAutoConfigureConnectedAnchor(false);
  camera->transform().localPosition.y = 1.1F;
  joint->setConnectedBody(carBody);  // no automatic anchor: the old one stays
  EXPECT_NEAR(joint->VerticalError(), 0.1F, 1e-6);
}

TEST_F(CameraJointTest, InterpolationBlendsTheDrawnHeightBetweenSteps) {
  joint->yMotion = JointMotion::Free;
  joint->damper = 200;  // overdamped: a steady fall
  Steps(1);
  engine_.RunFrames(1, 0.03);  // one step and half a step left over
  const float drawn = Height();
  const float physics = body->PhysicsY();
  EXPECT_NE(drawn, physics);
  body->interpolation = BodyInterpolation::None;
  engine_.RunFrames(1, 0.0);  // a frame with no physics step
  EXPECT_EQ(Height(), body->PhysicsY());
}

}  // namespace
