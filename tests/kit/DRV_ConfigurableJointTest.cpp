/*
 * Runs the joint between a hood camera and a car through fixed physics steps and checks the height
 * at which the camera comes to rest. The car's body is kinematic, so it moves only when a test
 * moves it and all other motion comes from gravity, spring, damper and limit. The tests cover
 * free, limited and locked vertical motion, how the connected anchor is chosen, and how the drawn
 * height differs from the physics height between steps.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "kit/DRV_CameraBody.h"
#include "kit/DRV_ConfigurableJoint.h"

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A hood camera body 1.2 m above a car's origin, jointed to the car.
class DRV_ConfigurableJointTest : public ::testing::Test {
 protected:
  DRV_ConfigurableJointTest() {
    // The fixed step equals the frame time, so n frames are n physics steps.
    engine::Time::setFixedDeltaTime(static_cast<float>(kStep));
    car = &engine::GameObject::Create("Car");
    camera = &engine::GameObject::Create("HoodCamera", &car->transform());
    camera->transform().localPosition = {0, 1.2F, 0.3F};
    body = &camera->AddComponent<DRV_CameraBody>();
    joint = &camera->AddComponent<DRV_ConfigurableJoint>();
    carBody = &car->AddComponent<engine::Rigidbody>();
    carBody->setIsKinematic(true);
    // Connected last, once the camera has its local position: the automatic anchor is taken from
    // the pose at the moment of this call.
    joint->setConnectedBody(carBody);
  }
  void Steps(int n) { engine_.RunFrames(n, kStep); }
  // The height as drawn. With interpolation on it can lag behind the physics height, so tests of a
  // moving body switch interpolation off first.
  [[nodiscard]] float Height() const { return camera->transform().position().y; }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  engine::GameObject* car = nullptr;
  engine::Rigidbody* carBody = nullptr;
  engine::GameObject* camera = nullptr;
  DRV_CameraBody* body = nullptr;
  DRV_ConfigurableJoint* joint = nullptr;
};

TEST_F(DRV_ConfigurableJointTest, AFreeJointSagsUnderGravityByWeightOverStiffness) {
  joint->yMotion = DRV_JointMotion::Free;
  body->interpolation = DRV_BodyInterpolation::None;
  Steps(300);
  // At rest the spring carries the weight: spring * sag = mass * gravity, solved for the sag.
  const float sag = body->mass * DRV_ConfigurableJoint::kGravity / joint->spring;
  EXPECT_NEAR(Height(), 1.2F - sag, 1e-4);
}

TEST_F(DRV_ConfigurableJointTest, ALimitedJointStopsAtItsLimit) {
  joint->yMotion = DRV_JointMotion::Limited;
  joint->linearLimit = 0.004F;  // less than the free sag
  body->interpolation = DRV_BodyInterpolation::None;
  Steps(300);
  // The spring alone would let it sink further; the limit holds it at 1.196.
  EXPECT_NEAR(Height(), 1.2F - 0.004F, 1e-5);
}

TEST_F(DRV_ConfigurableJointTest, ALockedJointHoldsTheHeightExactly) {
  joint->yMotion = DRV_JointMotion::Locked;
  Steps(100);
  EXPECT_FLOAT_EQ(Height(), 1.2F);
}

TEST_F(DRV_ConfigurableJointTest, TheSpringSettlesWithoutRingingAtStiffSettings) {
  joint->yMotion = DRV_JointMotion::Free;
  joint->spring = 200000;  // far stiffer than an explicit step could follow
  joint->damper = 50;
  // Without gravity there is no sag, so the rest height is exactly the 1.2 of the anchor. An
  // explicit step overshoots when stiffness times the step squared, here 200000 * 0.0004 = 80, is
  // large against the mass.
  body->useGravity = false;
  body->interpolation = DRV_BodyInterpolation::None;
  Steps(1);
  camera->transform().localPosition.y = 1.3F;  // knocked 10 cm up
  Steps(200);
  EXPECT_NEAR(Height(), 1.2F, 1e-4);
}

TEST_F(DRV_ConfigurableJointTest, ADisconnectedJointHoldsItsWorldAnchorWhileTheCarMoves) {
  joint->yMotion = DRV_JointMotion::Locked;
  Steps(1);
  joint->setAutoConfigureConnectedAnchor(false);
  // Taken while the camera still hangs in its old place. With no connected body, connectedAnchor
  // is a point in the world.
  const engine::Vector3 anchorWorld = camera->transform().TransformPoint(joint->anchor);
  joint->setConnectedBody(nullptr);
  joint->connectedAnchor = anchorWorld;
  car->transform().setPosition({0, -0.05F, 0});  // the car sinks 5 cm
  Steps(2);
  // As a child of the car the camera would have sunk to 1.15; the joint keeps it at the world
  // anchor.
  EXPECT_NEAR(Height(), 1.2F, 1e-5);

  joint->setConnectedBody(carBody);  // connected again, without the automatic anchor
  joint->connectedAnchor = {0, 1.2F, 0.3F};
  Steps(2);
  // With a body connected the anchor is in the car's space again: 1.2 - 0.05 = 1.15.
  EXPECT_NEAR(Height(), 1.15F, 1e-5);
}

TEST_F(DRV_ConfigurableJointTest, TheAutomaticConnectedAnchorRestsTheJointWhereItIs) {
  camera->transform().localPosition.y = 1.0F;
  joint->setConnectedBody(carBody);
  EXPECT_NEAR(joint->connectedAnchor.y, 1.0F, 1e-6);
  EXPECT_NEAR(joint->VerticalError(), 0.0F, 1e-6);
  joint->setAutoConfigureConnectedAnchor(false);
  camera->transform().localPosition.y = 1.1F;
  joint->setConnectedBody(carBody);  // no automatic anchor: the old one stays
  // The anchor is still at 1.0 from the first connection, so the error is 1.1 - 1.0, positive
  // upwards.
  EXPECT_NEAR(joint->VerticalError(), 0.1F, 1e-6);
}

TEST_F(DRV_ConfigurableJointTest, InterpolationBlendsTheDrawnHeightBetweenSteps) {
  joint->yMotion = DRV_JointMotion::Free;
  joint->damper = 200;  // overdamped: a steady fall
  Steps(1);
  engine_.RunFrames(1, 0.03);  // one step and half a step left over
  const float drawn = Height();
  const float physics = body->PhysicsY();
  // The drawn height lies between the last two steps. They differ only while the body is still
  // falling, which the strong damper makes sure of.
  EXPECT_NE(drawn, physics);
  body->interpolation = DRV_BodyInterpolation::None;
  engine_.RunFrames(1, 0.0);  // a frame with no physics step
  // Even without a step, a frame puts the drawn height on the physics height once interpolation is
  // off.
  EXPECT_EQ(Height(), body->PhysicsY());
}

}  // namespace
