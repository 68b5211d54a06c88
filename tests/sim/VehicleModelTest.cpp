// How the driving model behaves on a flat, empty world: directions, the
// powertrain, the tyres on different ground, the aids and determinism.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "sim/VehicleModel.h"
#include "tests/sim/VehicleTestRig.h"

namespace {

VehicleInput Throttle(float amount = 1.0F) { return VehicleInput{.throttle = amount}; }

// A free body in a world without gravity, driven by `model`.
b2Body* AttachedBody(b2World& world, VehicleModel& model) {
  // The world owns the body and frees it, so the returned pointer must not be used after `world`
  // is gone. No fixture is added, so Box2D has no shape to take a mass from.
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  model.Attach(body);
  return body;
}

class VehicleModelTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so changes to these two never leak into another
  // test. Change them before building the car that is to use them; a car already running is
  // reached through rig.model().tuning().
  VehicleSpec setup_ = TestHatchSpec();
  VehicleTuning tuning_ = TestHatchTuning();
};

TEST_F(VehicleModelTest, ThrottleDrivesForwardAlongPlusZ) {
  VehicleTestRig rig(setup_, tuning_);
  rig.Step(Throttle(), 150);
  // The physics plane is seen from above: the body's x is world x and its y is world z, so p.y is
  // the distance driven along +z.
  const b2Vec2 p = rig.body()->GetPosition();
  EXPECT_GT(p.y, 12.0F) << "3 s of full throttle cover some ground along +z";
  EXPECT_NEAR(p.x, 0.0F, 0.05F);
  EXPECT_NEAR(rig.headingDegrees(), 0.0F, 0.1F);
  EXPECT_GT(rig.model().forwardSpeedKmh(), 30.0F);
}

TEST_F(VehicleModelTest, SteeringRightTurnsTheHeadingTowardsPlusX) {
  VehicleTestRig rig(setup_, tuning_);
  // Called for its effect, to bring the car to 50 km/h; the time it returns is not needed here.
  rig.TimeToSpeed(50, 20);
  VehicleInput input = Throttle(0.4F);
  input.steer = 1;
  rig.Step(input, 50);
  EXPECT_GT(rig.headingDegrees(), 20.0F);
  EXPECT_GT(rig.body()->GetPosition().x, 1.0F);
  // Wheels 0 and 1 are the front pair, 2 and 3 the rear pair. Other tests rely on the same order.
  EXPECT_GT(rig.model().wheels()[0].steerAngle, 0.0F);
  EXPECT_EQ(rig.model().wheels()[2].steerAngle, 0.0F) << "rear wheels do not steer";
}

// The wheels are solved in a fixed order; none of them may see the others'
// new spins before its own, or a left turn stops being the mirror of a
// right one (most while the clutch slips, at a start and after each shift).
TEST_F(VehicleModelTest, LeftAndRightTurnsAreMirrorImages) {
  const struct {
    const char* what;
    float fromKmh;
    int rwdMode;
  } cases[] = {{"at 50 km/h", 50, 0}, {"from a standing start", 0, 0}, {"rear-driven from a standing start", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // tuning_ keeps the rear drive for the rest of the loop, so the rear-driven case has to stay
    // last in the table.
    if (c.rwdMode != 0) tuning_.driveMode = DriveMode::RWD;
    VehicleTestRig right(setup_, tuning_);
    VehicleTestRig left(setup_, tuning_);
    if (c.fromKmh > 0) {
      // Both cars get the same run-up, so they are in the same state when the steering first
      // differs.
      right.TimeToSpeed(c.fromKmh, 20);
      left.TimeToSpeed(c.fromKmh, 20);
    }
    for (int i = 0; i < 100; ++i) {
      right.Step(VehicleInput{.throttle = 0.6F, .steer = 0.8F});
      left.Step(VehicleInput{.throttle = 0.6F, .steer = -0.8F});
    }
    EXPECT_GT(right.headingDegrees(), 10.0F);
    // A mirrored turn changes the sign of heading and x: 30 degrees on the right must be -30 on
    // the left, within a ten-thousandth.
    EXPECT_NEAR(left.headingDegrees(), -right.headingDegrees(), 1e-4F);
    EXPECT_NEAR(left.body()->GetPosition().x, -right.body()->GetPosition().x, 1e-4F);
    // Mirroring also swaps the sides, so the left car's wheel 0 is compared with the right car's
    // wheel 1, not with its own counterpart by index.
    EXPECT_NEAR(left.model().wheels()[0].angularVelocity, right.model().wheels()[1].angularVelocity, 1e-4F);
  }
}

TEST_F(VehicleModelTest, EveryMotionStopsWithoutInput) {
  VehicleTestRig rig(setup_, tuning_);
  rig.Step(VehicleInput{}, 200);
  // The comparison is exact on purpose: even a tiny creep from tyre or drag forces at rest would
  // fail it.
  EXPECT_EQ(rig.body()->GetPosition(), b2Vec2(0, 0)) << "a car at rest with no input stays put";
  EXPECT_NEAR(rig.model().engineRpm(), setup_.engine.minRpm, 1.0F) << "the engine idles";

  rig.TimeToSpeed(80, 30);
  // 6000 steps of 0.02 s give the car two minutes to roll out.
  rig.Step(VehicleInput{}, 50 * 120);
  EXPECT_LT(rig.model().speedKmh(), 0.5F) << "rolling resistance, drag and engine braking stop a coasting car";
}

TEST_F(VehicleModelTest, TopSpeedLimitCapsTheCar) {
  tuning_.maximumSpeed = 120;
  VehicleTestRig rig(setup_, tuning_);
  const float top = rig.TopSpeed(60);
  EXPECT_LE(top, 120.5F);
  EXPECT_GE(top, 118.0F);

  // The limit is set to zero for a second car; the first one has already been measured.
  tuning_.maximumSpeed = 0;
  VehicleTestRig stopped(setup_, tuning_);
  EXPECT_LT(stopped.TopSpeed(5), 0.5F) << "a top speed of 0 leaves the engine nothing to pull with";
}

TEST_F(VehicleModelTest, WithoutTheLimitDragDecidesTheTopSpeed) {
  // 1000 km/h is out of this car's reach, so the limiter plays no part and the balance of drive
  // and resistance sets the speed.
  tuning_.maximumSpeed = 1000;
  VehicleTestRig rig(setup_, tuning_);
  const float top = rig.TopSpeed(150);
  EXPECT_GT(top, 150.0F);
  EXPECT_LT(top, 260.0F);

  // Power spent on drag grows with the cube of speed, so with equal power and drag alone, twice
  // the drag area divides the top speed by about 1.26. From 150 km/h that would be 119, well
  // beyond the 15 km/h asked for.
  setup_.dragArea *= 2;
  VehicleTestRig draggy(setup_, tuning_);
  EXPECT_LT(draggy.TopSpeed(150), top - 15.0F);
}

TEST_F(VehicleModelTest, RevLimiterHoldsTheEngineAtTheRedLine) {
  tuning_.automaticGear = false;  // stays in first
  VehicleTestRig rig(setup_, tuning_);
  float highest = 0;
  for (int i = 0; i < 400; ++i) {
    rig.Step(Throttle());
    // The peak is kept over all 8 s, because the final value alone could fall in a moment when the
    // limiter is cutting.
    highest = std::max(highest, rig.model().engineRpm());
  }
  EXPECT_EQ(rig.model().gear(), 1);
  EXPECT_LE(highest, setup_.engine.maxRpm * 1.02F);
  EXPECT_GE(highest, setup_.engine.maxRpm * 0.99F);

  // The lower bound shows that the limiter was what held the engine before. The upper bound scales
  // with the spec: a red line of 6000 and an over-rev range of 0.1 would allow 6600 rpm.
  tuning_.revLimiter = false;
  VehicleTestRig free(setup_, tuning_);
  highest = 0;
  for (int i = 0; i < 400; ++i) {
    free.Step(Throttle());
    highest = std::max(highest, free.model().engineRpm());
  }
  EXPECT_GT(highest, setup_.engine.maxRpm * 1.02F) << "without a limiter the engine over-revs";
  EXPECT_LE(highest, setup_.engine.maxRpm * (1.0F + setup_.engine.overRevRange)) << "but the torque runs out";
}

struct DriveCase {
  // The two flags are the expectation for each axle, written out by hand and not read from the
  // model, so a wrong mapping of modes to wheels is caught.
  DriveMode mode;
  bool frontDriven;
  bool rearDriven;
};

class VehicleDriveModeTest : public VehicleModelTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(VehicleDriveModeTest, OnlyDrivenWheelsPush) {
  tuning_.driveMode = GetParam().mode;
  VehicleTestRig rig(setup_, tuning_);
  rig.Step(Throttle(), 40);
  const auto& w = rig.model().wheels();
  for (std::size_t i = 0; i < w.size(); ++i) {
    // The spec says which axle a wheel belongs to, and the case says whether that axle is driven.
    // An undriven wheel still drags a little, so its force must be below zero and not merely zero.
    const bool driven = setup_.wheels[i].front ? GetParam().frontDriven : GetParam().rearDriven;
    if (driven)
      EXPECT_GT(w[i].longitudinalForce, 200.0F) << "wheel " << i;
    else
      EXPECT_LT(w[i].longitudinalForce, 0.0F) << "wheel " << i << " only rolls";
  }
  // The shares are fractions of one torque over the wheels; a sum other than 1 would lose or
  // create drive torque.
  float shares = 0;
  for (float s : rig.model().DriveShares()) shares += s;
  EXPECT_FLOAT_EQ(shares, 1.0F);
}

// BIASED counts as driving both axles here. That it favours the rear is checked by a test of its
// own.
INSTANTIATE_TEST_SUITE_P(Modes, VehicleDriveModeTest,
                         ::testing::Values(DriveCase{DriveMode::FWD, true, false},
                                           DriveCase{DriveMode::RWD, false, true},
                                           DriveCase{DriveMode::AWD, true, true},
                                           DriveCase{DriveMode::BIASED, true, true}));

TEST_F(VehicleModelTest, BiasedSendsMostTorqueToTheRear) {
  tuning_.driveMode = DriveMode::BIASED;
  // The shares follow from the spec and tuning, so no body or step is needed.
  VehicleModel model(setup_, tuning_);
  const std::vector<float> shares = model.DriveShares();
  EXPECT_GT(shares[2] + shares[3], shares[0] + shares[1]);
}

TEST_F(VehicleModelTest, SlipperyGroundTakesGripAway) {
  // A strong car is limited by its tyres: half the friction, a slower start
  // and a longer stop.
  tuning_.maximumTorque = 400;
  // The two cars share one tuning and differ only in ground friction.
  VehicleTestRig dry(setup_, tuning_);
  VehicleTestRig wet(setup_, tuning_);
  wet.SetGroundFriction(0.5F);
  const float dryTime = dry.TimeToSpeed(80, 30).value();
  const float wetTime = wet.TimeToSpeed(80, 30).value();
  EXPECT_GT(wetTime, dryTime * 1.3F);
  // Raised before the two stopping cars are built, so that tyres and not brakes limit the stop.
  // With grip equal to friction the distance is v²/(2·friction·g): from 80 km/h about 25 m at 1
  // and 50 m at 0.5, so a factor of 1.5 leaves room for drag and brake build-up.
  tuning_.brakeTorque = 8000;
  VehicleTestRig dryStop(setup_, tuning_);
  VehicleTestRig wetStop(setup_, tuning_);
  wetStop.SetGroundFriction(0.5F);
  dryStop.TimeToSpeed(80, 30);
  wetStop.TimeToSpeed(80, 30);
  EXPECT_GT(wetStop.StoppingDistance(), dryStop.StoppingDistance() * 1.5F);
}

TEST_F(VehicleModelTest, WheelsInTheAirPushNothing) {
  VehicleModel model(setup_, tuning_);
  b2World world(b2Vec2(0, 0));
  b2Body* body = AttachedBody(world, model);
  // One entry for each wheel, in the spec's wheel order.
  const std::vector<WheelGround> air(4, WheelGround{.grounded = false});
  for (int i = 0; i < 100; ++i) {
    // The model acts on the body first, then the world moves it. Any push from the tyres would
    // therefore show in the velocity after the loop.
    model.Step(Throttle(), air, kPhysicsStep);
    world.Step(kPhysicsStep, 8, 3);
  }
  EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_GT(model.wheels()[0].angularVelocity, 10.0F) << "the driven wheels spin freely";
  for (const WheelState& w : model.wheels()) EXPECT_FALSE(w.grounded);
}

TEST_F(VehicleModelTest, ANonFiniteStateIsNotHandedToThePhysics) {
  VehicleModel model(setup_, tuning_);
  b2World world(b2Vec2(0, 0));
  b2Body* body = AttachedBody(world, model);
  body->SetLinearVelocity(b2Vec2(0, 5));
  // A NaN yaw rate stands for a state that has already gone bad; the forward speed stays finite so
  // that there is something to compare.
  body->SetAngularVelocity(std::numeric_limits<float>::quiet_NaN());
  const std::vector<WheelGround> ground(4, WheelGround{.grounded = true});
  model.Step(Throttle(), ground, kPhysicsStep);
  // The world is not stepped. A Box2D impulse changes the velocity at once, so an exact match
  // shows that none was applied, and a NaN velocity would fail too because NaN equals nothing.
  EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 5)) << "no NaN impulse reaches the body";
}

TEST_F(VehicleModelTest, BodyMassFollowsTheTuning) {
  VehicleTestRig rig(setup_, tuning_);
  EXPECT_FLOAT_EQ(rig.body()->GetMass(), 1000.0F);
  // The tuning of a running car is changed in place; the step that follows carries the new mass to
  // the body.
  rig.model().tuning().mass = 1250;
  rig.Step(VehicleInput{});
  EXPECT_FLOAT_EQ(rig.body()->GetMass(), 1250.0F);
  // Inertia is mass times the square of the radius of gyration, so more than 1250 at 1250 kg means
  // a radius above 1 m.
  EXPECT_GT(rig.body()->GetInertia(), 1250.0F);
}

TEST_F(VehicleModelTest, AbsKeepsLockedWheelsRollingAndStopsShorter) {
  tuning_.brakeTorque = 12000;  // far more than the tyres can use
  tuning_.abs = false;
  VehicleTestRig locked(setup_, tuning_);
  locked.TimeToSpeed(100, 30);
  // Both cars brake for the same half second before their wheels are read and StoppingDistance is
  // called, so the two distances start from the same point of each run.
  locked.Step(VehicleInput{.brake = 1}, 25);
  EXPECT_EQ(locked.model().wheels()[0].angularVelocity, 0.0F) << "without ABS the brakes lock the wheels";
  const float lockedDistance = locked.StoppingDistance();

  tuning_.abs = true;
  VehicleTestRig abs(setup_, tuning_);
  abs.TimeToSpeed(100, 30);
  abs.Step(VehicleInput{.brake = 1}, 25);
  // With wheels of 0.3 m radius, 20 rad/s is a rolling speed of 6 m/s, so the wheel is clearly
  // turning and not just short of locked.
  EXPECT_GT(abs.model().wheels()[0].angularVelocity, 20.0F);
  EXPECT_TRUE(abs.model().wheels()[0].absActive);
  EXPECT_LT(abs.StoppingDistance(), lockedDistance * 0.95F);
}

TEST_F(VehicleModelTest, AbsLeavesRoomToSteer) {
  tuning_.brakeTorque = 12000;
  // The lambda writes to tuning_ and builds a new car each time, so the two runs share no state
  // and their order does not matter.
  const auto headingChange = [&](bool abs) {
    tuning_.abs = abs;
    VehicleTestRig rig(setup_, tuning_);
    rig.TimeToSpeed(80, 30);
    // A locked tyre slides and its friction points against the motion, whichever way the wheel is
    // turned. A wheel kept rolling can still push sideways, so the ABS car must turn at least 5
    // degrees further.
    rig.Step(VehicleInput{.brake = 1, .steer = 1}, 40);
    return rig.headingDegrees();
  };
  EXPECT_GT(headingChange(true), headingChange(false) + 5.0F);
}

TEST_F(VehicleModelTest, TractionControlTamesWheelspin) {
  tuning_.maximumTorque = 450;
  tuning_.tcs = false;
  VehicleTestRig spinning(setup_, tuning_);
  spinning.Step(Throttle(), 30);
  EXPECT_GT(spinning.model().wheels()[0].slipRatio, setup_.tyre.peakSlipRatio * 2);
  // The 30 steps already driven took 0.6 s, which TimeToSpeed does not count. Adding them to both
  // cars compares whole starts, including the part where the wheels spin most.
  const float spinningTime = spinning.TimeToSpeed(60, 30).value() + 0.6F;

  tuning_.tcs = true;
  VehicleTestRig held(setup_, tuning_);
  held.Step(Throttle(), 30);
  // Control should hold the slip near the peak of the grip curve; 5% over is allowed, where the
  // car without it passed twice the peak.
  EXPECT_LE(held.model().wheels()[0].slipRatio, setup_.tyre.peakSlipRatio * 1.05F);
  EXPECT_TRUE(held.model().tcsActive());
  EXPECT_LT(held.TimeToSpeed(60, 30).value() + 0.6F, spinningTime);
}

TEST_F(VehicleModelTest, HandbrakeLocksTheRearAndSwingsTheTail) {
  VehicleTestRig rig(setup_, tuning_);
  rig.TimeToSpeed(70, 30);
  rig.Step(VehicleInput{.steer = 0.3F, .handbrake = 1}, 30);
  // Exact zero: a locked wheel has to stay still and not jitter around standstill.
  EXPECT_EQ(rig.model().wheels()[2].angularVelocity, 0.0F);
  EXPECT_EQ(rig.model().wheels()[3].angularVelocity, 0.0F);
  EXPECT_GT(rig.model().wheels()[0].angularVelocity, 0.0F);
  EXPECT_GT(rig.headingDegrees(), 15.0F) << "with the rear sliding the car rotates into the turn";
}

// A car thrown sideways: moving forwards at 20 m/s with its rear sliding to
// the right at 5 m/s.
void ThrowSideways(VehicleTestRig& rig) {
  // The velocity is in world axes, so this suits only a car that still points along +z, as a new
  // rig does. The drift angle it gives is atan(5/20), about 14 degrees.
  rig.body()->SetLinearVelocity(b2Vec2(5, 20));
  rig.body()->SetAngularVelocity(0);
}

float DriftDegrees(const VehicleTestRig& rig) {
  // Turning the velocity into the car's own axes makes the angle independent of heading. atan2(x,
  // y) measures it from straight ahead, and the absolute value drops the side.
  const b2Vec2 v = rig.body()->GetLocalVector(rig.body()->GetLinearVelocity());
  return std::fabs(std::atan2(v.x, v.y)) * 180.0F / std::numbers::pi_v<float>;
}

TEST_F(VehicleModelTest, SteeringHelperStraightensASlide) {
  const auto driftAfter = [&](bool helper, float strength) {
    tuning_.steeringHelper = helper;
    tuning_.steeringHelperLinearStrength = tuning_.steeringHelperAngularStrength = strength;
    // Counter-steering would straighten the car as well, so it is off and any difference comes
    // from the helper.
    tuning_.counterSteering = false;
    VehicleTestRig rig(setup_, tuning_);
    ThrowSideways(rig);
    // Only 0.1 s, so that the tyres have little time to end the slide by themselves and hide the
    // helper's share.
    rig.Step(VehicleInput{}, 5);
    return DriftDegrees(rig);
  };
  const float without = driftAfter(false, 1);
  EXPECT_LT(driftAfter(true, 0.3F), without);
  EXPECT_LT(driftAfter(true, 1.0F), driftAfter(true, 0.3F)) << "a stronger helper straightens faster";
}

TEST_F(VehicleModelTest, CounterSteeringTurnsTheWheelsIntoTheSlide) {
  tuning_.counterSteering = true;
  VehicleTestRig rig(setup_, tuning_);
  ThrowSideways(rig);
  // The driver gives no steering, so any angle on the front wheels comes from the
  // counter-steering.
  rig.Step(VehicleInput{}, 2);
  EXPECT_GT(rig.model().wheels()[0].steerAngle, 2.0F) << "a rear sliding right is caught by steering right";

  tuning_.counterSteering = false;
  VehicleTestRig off(setup_, tuning_);
  ThrowSideways(off);
  off.Step(VehicleInput{}, 2);
  EXPECT_EQ(off.model().wheels()[0].steerAngle, 0.0F);
}

TEST_F(VehicleModelTest, StabilityControlBrakesAgainstASpin) {
  const auto peakYaw = [&](bool esp) {
    tuning_.esp = esp;
    // The other two aids also calm a spin; with them off, the two runs differ in stability control
    // alone.
    tuning_.steeringHelper = false;
    tuning_.counterSteering = false;
    VehicleTestRig rig(setup_, tuning_);
    rig.TimeToSpeed(90, 30);
    float peak = 0;
    bool intervened = false;
    for (int i = 0; i < 60; ++i) {
      // A flick: full right, then lift and steer straight.
      rig.Step(VehicleInput{.steer = i < 15 ? 1.0F : 0.0F, .handbrake = i < 8 ? 1.0F : 0.0F});
      // The absolute value counts the swing back to the other side as well as the first turn.
      peak = std::max(peak, std::fabs(rig.body()->GetAngularVelocity()));
      intervened = intervened || rig.model().espActive();
    }
    // The control must have stepped in when fitted and never when not, so a lower peak cannot come
    // from a run where it did nothing.
    EXPECT_EQ(intervened, esp);
    return peak;
  };
  EXPECT_LT(peakYaw(true), peakYaw(false));
}

TEST_F(VehicleModelTest, NitrousBoostsWhileItLastsAndRefills) {
  tuning_.nos = true;
  VehicleTestRig plain(setup_, tuning_);
  VehicleTestRig boosted(setup_, tuning_);
  VehicleInput boost = Throttle();
  boost.boost = 1;
  plain.Step(Throttle(), 150);
  boosted.Step(boost, 150);
  EXPECT_GT(boosted.model().forwardSpeedKmh(), plain.model().forwardSpeedKmh() + 3.0F);
  EXPECT_LT(boosted.model().nitrousAmount(), 60.0F);
  EXPECT_FLOAT_EQ(plain.model().nitrousAmount(), VehicleModel::kMaxNitrous);

  // The button stays down for another 8 s. At the reserve the boost must cut out by itself,
  // although it is still being asked for.
  boosted.Step(boost, 400);
  EXPECT_LE(boosted.model().nitrousAmount(), VehicleModel::kNitrousReserve) << "the bottle empties to its reserve";
  EXPECT_FALSE(boosted.model().nitrousActive());
  boosted.Step(Throttle(), 100);
  EXPECT_GT(boosted.model().nitrousAmount(), 0.0F) << "and refills while the button is up";

  VehicleTestRig halfPressed(setup_, tuning_);
  // `plain` has not been stepped since its own 150 steps, so its speed is still the one to compare
  // with after the same time.
  halfPressed.Step(VehicleInput{.throttle = 1, .boost = 0.5F}, 150);
  EXPECT_FLOAT_EQ(halfPressed.model().forwardSpeedKmh(), plain.model().forwardSpeedKmh())
      << "a half-pressed control fires nothing";

  tuning_.nos = false;
  VehicleTestRig unfitted(setup_, tuning_);
  unfitted.Step(boost, 150);
  EXPECT_FLOAT_EQ(unfitted.model().forwardSpeedKmh(), plain.model().forwardSpeedKmh()) << "no bottle, no boost";
}

TEST_F(VehicleModelTest, TurboBoostBuildsWithRevsAndFallsWhenLifted) {
  tuning_.turbo = true;
  VehicleTestRig rig(setup_, tuning_);
  float highest = 0;
  for (int i = 0; i < 300; ++i) {
    rig.Step(Throttle());
    // The highest value counts because gear changes let the revs, and the boost with them, fall
    // during the 6 s run.
    highest = std::max(highest, rig.model().turboBoost());
  }
  EXPECT_GT(highest, 25.0F);
  EXPECT_LE(highest, VehicleModel::kMaxTurboBoost);
  rig.Step(VehicleInput{}, 50);
  EXPECT_LT(rig.model().turboBoost(), 1.0F);

  tuning_.turbo = false;
  VehicleTestRig without(setup_, tuning_);
  without.Step(Throttle(), 300);
  EXPECT_EQ(without.model().turboBoost(), 0.0F);
}

TEST_F(VehicleModelTest, NonsenseInputIsIgnored) {
  VehicleTestRig rig(setup_, tuning_);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN comes first, because once it enters a summed state such as position or engine speed it
  // never leaves. Finite values after the later steps show that none got in.
  rig.Step(VehicleInput{.throttle = nan, .brake = nan, .steer = nan, .clutch = nan}, 20);
  // Throttle and steer far outside their range must act as full throttle and full lock; the last
  // check holds the wheel angle to the spec's maximum.
  rig.Step(VehicleInput{.throttle = 7, .steer = -9}, 100);
  const b2Vec2 p = rig.body()->GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(rig.model().engineRpm()));
  EXPECT_LE(std::fabs(rig.model().wheels()[0].steerAngle), setup_.maxSteerAngle);
}

TEST_F(VehicleModelTest, FiguresBelowZeroCountAsTheLeastTheyCanBe) {
  tuning_.maximumTorque = -50;
  tuning_.brakeTorque = -100;
  tuning_.engineInertia = -1;
  // NaN fails every ordered comparison, so a check against a lower bound need not catch it by
  // itself.
  tuning_.gearShiftingThreshold = std::numeric_limits<float>::quiet_NaN();
  VehicleTestRig rig(setup_, tuning_);
  rig.Step(Throttle(), 100);
  EXPECT_GE(rig.model().forwardSpeedKmh(), 0.0F) << "a negative torque does not drive backwards";
  EXPECT_LT(rig.model().forwardSpeedKmh(), 1.0F);
  // The stored tuning itself is corrected, so a reader sees the value the model works with.
  // Inertia must end above zero, since torque is divided by it to get the engine's acceleration.
  EXPECT_EQ(rig.model().tuning().maximumTorque, 0.0F);
  EXPECT_GT(rig.model().tuning().engineInertia, 0.0F);
  EXPECT_TRUE(std::isfinite(rig.model().tuning().gearShiftingThreshold));
  // A good torque set on the same car must work again, which shows that the bad figures left no
  // damage in its state.
  rig.model().tuning().maximumTorque = 140;
  rig.Step(Throttle(), 100);
  EXPECT_GT(rig.model().forwardSpeedKmh(), 20.0F);
}

TEST_F(VehicleModelTest, WheelRadiusCanChange) {
  VehicleModel model(setup_, tuning_);
  model.SetWheelRadius(1, 0.323F);
  // There is no wheel 9, and a radius of -1 is impossible. Both calls must be ignored, so wheel 0
  // keeps its 0.3 m.
  model.SetWheelRadius(9, 0.5F);
  model.SetWheelRadius(0, -1.0F);
  EXPECT_FLOAT_EQ(model.setup().wheels[1].radius, 0.323F);
  EXPECT_FLOAT_EQ(model.setup().wheels[0].radius, 0.3F);
}

TEST_F(VehicleModelTest, ResetPutsTheMachineryAtRest) {
  tuning_.turbo = tuning_.nos = true;
  VehicleTestRig rig(setup_, tuning_);
  // Six seconds of full throttle and boost move the gear, revs, turbo, nitrous and wheel speeds
  // away from rest, so the reset has something to undo in each.
  rig.Step(VehicleInput{.throttle = 1, .boost = 1}, 300);
  rig.model().ResetMotion();
  EXPECT_EQ(rig.model().gear(), 1);
  EXPECT_FLOAT_EQ(rig.model().engineRpm(), setup_.engine.minRpm);
  EXPECT_EQ(rig.model().turboBoost(), 0.0F);
  EXPECT_EQ(rig.model().nitrousAmount(), VehicleModel::kMaxNitrous);
  for (const WheelState& w : rig.model().wheels()) EXPECT_EQ(w.angularVelocity, 0.0F);
}

// The same inputs give the same motion to the last bit: a lap of mixed
// driving run twice, compared bit for bit.
struct Trace {
  // Five floats for each step, one step after another.
  std::vector<float> values;
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ, and a NaN matches the
  // same NaN. The sizes are checked first because memcmp reads the same length from both.
  friend bool operator==(const Trace& a, const Trace& b) {
    return a.values.size() == b.values.size() &&
           std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0;
  }
};

// The tuning is taken by value, so the aids switched on here do not reach the caller's copy.
Trace RunMixedDrive(const VehicleSpec& setup, VehicleTuning tuning) {
  tuning.esp = tuning.tcs = tuning.turbo = tuning.nos = true;
  VehicleTestRig rig(setup, tuning);
  Trace trace;
  for (int i = 0; i < 1500; ++i) {
    // The pedals repeat every 400 steps while handbrake and boost have cycles of their own, so the
    // combinations keep changing. At step 490 the phase is 0.225: full throttle with the handbrake
    // on and no boost.
    const float phase = static_cast<float>(i % 400) / 400.0F;
    VehicleInput input{.throttle = phase < 0.6F ? 1.0F : 0.0F,
                       .brake = phase > 0.75F ? 0.8F : 0.0F,
                       .steer = std::sin(static_cast<float>(i) * 0.013F),
                       .handbrake = i % 500 > 480 ? 1.0F : 0.0F,
                       .boost = i % 300 < 60 ? 1.0F : 0.0F};
    rig.Step(input);
    const b2Vec2 p = rig.body()->GetPosition();
    trace.values.insert(trace.values.end(), {p.x, p.y, rig.body()->GetAngle(), rig.model().engineRpm(),
                                             rig.model().wheels()[0].angularVelocity});
  }
  return trace;
}

TEST_F(VehicleModelTest, SameInputsGiveBitIdenticalMotion) {
  const Trace first = RunMixedDrive(setup_, tuning_);
  const Trace second = RunMixedDrive(setup_, tuning_);
  EXPECT_TRUE(first == second);
  // Without this check, a trace that recorded nothing of the car's motion would also count as
  // repeatable.
  tuning_.maximumTorque += 1;
  EXPECT_FALSE(first == RunMixedDrive(setup_, tuning_)) << "the trace does depend on the car";
}

}  // namespace
