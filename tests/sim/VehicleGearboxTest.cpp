// The gearbox on its own, then in a car: automatic shifts up and down,
// manual requests, the shift delay, reverse.

#include <gtest/gtest.h>

#include <vector>

#include "sim/Gearbox.h"
#include "tests/sim/VehicleTestRig.h"

namespace {

constexpr float kStep = 0.002F;

// Ground speed follows from wheel speed through a radius of 0.3 m, so the box sees wheels that
// roll without slip: 90 rad/s gives 27 m/s. Fields not named keep their defaults, and the
// automatic tests lean on that for `automatic`.
GearboxControl Cruising(float wheelSpeed, float throttle = 1) {
  return GearboxControl{.throttle = throttle, .forwardSpeed = wheelSpeed * 0.3F, .drivenWheelSpeed = wheelSpeed};
}

void Drive(Gearbox& box, const GearboxControl& control, float seconds) {
  // 0.28 s comes to about 140 ticks. The sum of float steps can end a tick early or late, so the
  // tests check on either side of a delay, not exactly on it.
  for (float t = 0; t < seconds; t += kStep) box.Tick(control, kStep);
}

TEST(Gearbox, ShiftOpensTheClutchWaitsTheDelayThenEngages) {
  Gearbox box({3.5F, 2.0F, 1.4F}, 3.2F);
  GearboxControl control = Cruising(90);  // 90 rad/s × 3.5 × 3.8 ≈ 11400 rpm in first: time to shift
  control.shiftDelay = 0.3F;
  control.clutchTime = 0.2F;
  box.Tick(control, kStep);
  EXPECT_TRUE(box.shifting());
  EXPECT_EQ(box.targetGear(), 2);
  EXPECT_EQ(box.clutchEngagement(), 0.0F);
  EXPECT_EQ(box.TotalRatio(3.8F), 0.0F) << "neutral during the shift";
  EXPECT_EQ(box.shiftsStarted(), 1);

  // With the first tick this makes about 0.282 s, just short of the 0.3 s delay. The next 0.04 s
  // passes it and leaves the clutch about 0.02 s of its 0.2 s to close, hence an engagement that
  // is still low.
  Drive(box, control, 0.28F);
  EXPECT_TRUE(box.shifting());
  Drive(box, control, 0.04F);
  EXPECT_FALSE(box.shifting());
  EXPECT_EQ(box.gear(), 2);
  EXPECT_LT(box.clutchEngagement(), 0.3F);
  // At 90 rad/s second gear would turn about 6500 rpm and ask for third, which would open the
  // clutch again. 40 rad/s is about 2900 rpm, so the box stays in second while the clutch closes.
  GearboxControl slower = Cruising(40);
  slower.clutchTime = 0.2F;
  Drive(box, slower, 0.25F);
  EXPECT_EQ(box.clutchEngagement(), 1.0F) << "the clutch is in after the clutch time";
  EXPECT_FLOAT_EQ(box.TotalRatio(3.8F), 2.0F * 3.8F);
}

TEST(Gearbox, AutomaticDoesNotHuntBetweenTwoGears) {
  Gearbox box({3.5F, 2.0F, 1.4F, 1.0F}, 3.2F);
  // Just past the shift point of second: third is taken and kept.
  const float wheelSpeed = 0.86F * 6500 / 9.549F / (2.0F * 3.8F);
  Drive(box, Cruising(40), 1.0F);
  Drive(box, Cruising(wheelSpeed), 3.0F);
  EXPECT_EQ(box.gear(), 3);
  const int shifts = box.shiftsStarted();
  // 5% slower would be about 5300 rpm in second, below the 5590 rpm that led to third. Comparing
  // shift counts also catches a drop to second and back that ends in third.
  Drive(box, Cruising(wheelSpeed * 0.95F), 3.0F);
  EXPECT_EQ(box.gear(), 3);
  EXPECT_EQ(box.shiftsStarted(), shifts);
}

TEST(Gearbox, AutomaticShiftsDownAsTheCarSlows) {
  Gearbox box({3.5F, 2.0F, 1.4F, 1.0F}, 3.2F);
  Drive(box, Cruising(110), 6.0F);
  EXPECT_EQ(box.gear(), 4);
  std::vector<int> seen;
  // The wheels lose 25 rad/s each second, so the run takes about 4.4 s. Only changes of gear are
  // recorded, which makes a skipped or repeated gear show up in the list.
  for (float speed = 110; speed > 0; speed -= 0.05F) {
    box.Tick(Cruising(speed, 0), kStep);
    if (seen.empty() || seen.back() != box.gear()) seen.push_back(box.gear());
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
}

TEST(Gearbox, ManualObeysRequestsWithinReason) {
  Gearbox box({3.5F, 2.0F, 1.4F}, 3.2F);
  GearboxControl control{.automatic = false, .forwardSpeed = 10, .drivenWheelSpeed = 33, .shiftDelay = 0.1F};
  box.Request(+1);
  // Each 0.2 s drive outlasts the 0.1 s shift delay, so one request is finished before the next is
  // made.
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), 2);
  box.Request(+1);
  Drive(box, control, 0.2F);
  box.Request(+1);
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), 3) << "no gear past the last";

  control.drivenWheelSpeed = 70;  // fine in second, about 8900 rpm in first
  box.Request(-1);
  Drive(box, control, 0.2F);
  box.Request(-1);
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), 2) << "a downshift that would over-rev is refused";

  control.drivenWheelSpeed = 20;
  box.Request(-1);
  Drive(box, control, 0.2F);
  box.Request(-1);
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), Gearbox::kNeutral);
  box.Request(-1);
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), Gearbox::kNeutral) << "no reverse while rolling forwards";
  control.forwardSpeed = 0;
  control.drivenWheelSpeed = 0;
  box.Request(-1);
  Drive(box, control, 0.2F);
  EXPECT_EQ(box.gear(), Gearbox::kReverse);
  EXPECT_LT(box.TotalRatio(3.8F), 0.0F);
}

TEST(Gearbox, ClutchPedalOpensTheClutch) {
  Gearbox box({3.5F, 2.0F}, 3.2F);
  GearboxControl control = Cruising(10);
  control.clutchPedal = 1;
  box.Tick(control, kStep);
  EXPECT_EQ(box.clutchEngagement(), 0.0F);
  // The engagement settles at one minus the pedal; a full second is ample for the clutch to close
  // further if the pedal did not hold it.
  control.clutchPedal = 0.5F;
  Drive(box, control, 1.0F);
  EXPECT_FLOAT_EQ(box.clutchEngagement(), 0.5F);
}

// In a car.

TEST(VehicleGearbox, AutomaticGoesUpThroughEveryGearThenDownWhenBraking) {
  VehicleTestRig rig(TestHatchSpec(), TestHatchTuning());
  std::vector<int> seen{rig.model().gear()};
  for (int i = 0; i < 50 * 40; ++i) {
    rig.Step(VehicleInput{.throttle = 1});
    if (rig.model().gear() != seen.back()) seen.push_back(rig.model().gear());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

  seen = {rig.model().gear()};
  // The loop ends above standstill because a brake held at rest selects reverse, which would add
  // another gear to the list.
  for (int i = 0; i < 50 * 10 && rig.model().forwardSpeedKmh() > 1; ++i) {
    rig.Step(VehicleInput{.brake = 0.6F});
    if (rig.model().gear() != seen.back()) seen.push_back(rig.model().gear());
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(VehicleGearbox, LongerShiftDelayCostsTime) {
  const auto timeTo100 = [](float delay) {
    VehicleTuning tuning = TestHatchTuning();
    tuning.gearShiftingDelay = delay;
    VehicleTestRig rig(TestHatchSpec(), tuning);
    return rig.TimeToSpeed(100, 40).value();
  };
  EXPECT_LT(timeTo100(0.1F), timeTo100(0.3F));
  EXPECT_LT(timeTo100(0.3F), timeTo100(0.5F));
}

TEST(VehicleGearbox, HoldingTheBrakeAtAStandstillReverses) {
  VehicleTestRig rig(TestHatchSpec(), TestHatchTuning());
  rig.Step(VehicleInput{.brake = 1}, 100);
  EXPECT_EQ(rig.model().gear(), Gearbox::kReverse);
  EXPECT_LT(rig.model().forwardSpeedKmh(), -5.0F) << "in reverse the brake pedal drives backwards";
  EXPECT_LT(rig.body()->GetPosition().y, -1.0F);
  EXPECT_GE(rig.model().forwardSpeedKmh(), -41.0F) << "reverse has its own speed limit";

  rig.Step(VehicleInput{.throttle = 1}, 150);
  EXPECT_EQ(rig.model().gear(), 1) << "the throttle stops the car and selects first";
  EXPECT_GT(rig.model().forwardSpeedKmh(), 5.0F);
}

TEST(VehicleGearbox, ManualCarStaysInItsGear) {
  VehicleTuning tuning = TestHatchTuning();
  tuning.automaticGear = false;
  VehicleTestRig rig(TestHatchSpec(), tuning);
  rig.Step(VehicleInput{.throttle = 1}, 200);
  EXPECT_EQ(rig.model().gear(), 1);
  // The request is given for a single step. The shift count at the end shows that it started one
  // shift and that the car made none by itself.
  rig.Step(VehicleInput{.throttle = 1, .gearRequest = 1});
  rig.Step(VehicleInput{.throttle = 1}, 50);
  EXPECT_EQ(rig.model().gear(), 2);
  EXPECT_EQ(rig.model().gearbox().shiftsStarted(), 1);
}

}  // namespace
