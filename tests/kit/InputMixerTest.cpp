/*
 * Checks how records from touch, desktop and autopilot become one set of driving inputs. Each
 * source writes its own record, and `Read` merges those still live. Gear changes take another
 * path: they queue up as pending requests and leave one at a time through `TakeGearRequest`.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/InputMixer.h"

namespace {

class InputMixerTest : public ::testing::Test {
 protected:
  InputMixer& inputs() { return InputMixer::current(); }
  static DRV_Inputs Pedals(float throttle, float brake, float steer) {
    DRV_Inputs in;
    in.SetInput(throttle, brake, steer);
    return in;
  }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

TEST_F(InputMixerTest, IsOnePerRun) {
  EXPECT_EQ(&InputMixer::current(), &InputMixer::current());
  inputs().Write(InputSource::Touch, Pedals(1, 0, 0));
  {
    // The nested run has its own mixer, so the full throttle written outside does not reach it.
    engine::Engine other{engine::EngineOptions{.persistentPrefs = false}};
    EXPECT_EQ(InputMixer::current().Read().throttleInput, 0);
  }
}

TEST_F(InputMixerTest, MergesPedalsByTheStrongestSourceAndSteeringByTheFurthest) {
  inputs().Write(InputSource::Touch, Pedals(0.4F, 0, -0.3F));
  inputs().Write(InputSource::Desktop, Pedals(0, 0.7F, 0.6F));
  DRV_Inputs merged = inputs().Read();
  // Pedals take the larger value, 0.4 against 0 and 0.7 against 0. Steering takes the larger
  // magnitude with its sign kept, so 0.6 wins over -0.3.
  EXPECT_FLOAT_EQ(merged.throttleInput, 0.4F);
  EXPECT_FLOAT_EQ(merged.brakeInput, 0.7F);
  EXPECT_FLOAT_EQ(merged.steerInput, 0.6F);

  // A source at rest does not cancel the other's steering.
  inputs().Write(InputSource::Desktop, Pedals(0, 0, 0));
  EXPECT_FLOAT_EQ(inputs().Read().steerInput, -0.3F);
}

TEST_F(InputMixerTest, ASourceThatStopsWritingLetsGoAfterOneFrame) {
  inputs().Write(InputSource::Autopilot, Pedals(1, 0, 0.5F));
  engine_.RunFrames(1);  // the next frame's physics steps still use it
  EXPECT_TRUE(inputs().IsLive(InputSource::Autopilot));
  EXPECT_EQ(inputs().Read().throttleInput, 1);
  // A second frame without a write ends the source: written before the first frame, live after it,
  // gone after this one.
  engine_.RunFrames(1);
  EXPECT_FALSE(inputs().IsLive(InputSource::Autopilot));
  EXPECT_EQ(inputs().Read(), DRV_Inputs{});
}

TEST_F(InputMixerTest, ReleaseDropsASourceAtOnce) {
  inputs().Write(InputSource::Touch, Pedals(1, 1, 1));
  inputs().Release(InputSource::Touch);
  EXPECT_EQ(inputs().Read(), DRV_Inputs{});
}

TEST_F(InputMixerTest, EachGearRequestIsHandedOutOnce) {
  DRV_Inputs shift = Pedals(1, 0, 0);
  shift.gearInput = kGearUp;
  inputs().Write(InputSource::Touch, shift);
  // Writing the same record again the next frame is a new request only if it asks again.
  inputs().Write(InputSource::Touch, Pedals(1, 0, 0));
  // `Read` only shows the pending request; `TakeGearRequest` removes it. The later write without a
  // gear has not erased it.
  EXPECT_EQ(inputs().Read().gearInput, kGearUp);
  EXPECT_EQ(inputs().TakeGearRequest(), kGearUp);
  EXPECT_EQ(inputs().TakeGearRequest(), 0);
  EXPECT_EQ(inputs().Read().gearInput, 0);
}

TEST_F(InputMixerTest, PendingRequestsAddUpAndAreCapped) {
  inputs().RequestGear(kGearUp);
  inputs().RequestGear(kGearUp);
  inputs().RequestGear(kGearDown);
  // Requests cancel by sign: two up and one down leave a single up.
  EXPECT_EQ(inputs().TakeGearRequest(), kGearUp);
  EXPECT_EQ(inputs().TakeGearRequest(), 0);
  // Ten requests exceed the cap, and the surplus is dropped rather than handed out later. The loop
  // below ends at the first take that returns no request.
  for (int i = 0; i < 10; ++i) inputs().RequestGear(kGearDown);
  int taken = 0;
  while (inputs().TakeGearRequest() == kGearDown) ++taken;
  EXPECT_EQ(taken, InputMixer::kMaxPendingGearChanges);
}

TEST_F(InputMixerTest, DeviceTiltIsClamped) {
  inputs().setDeviceTilt(2.5F);
  EXPECT_EQ(inputs().deviceTilt(), 1.0F);
  inputs().setDeviceTilt(-0.25F);
  EXPECT_EQ(inputs().deviceTilt(), -0.25F);
}

}  // namespace
