/*
 * Checks how the SetInput overloads of DRV_Inputs write the player's controls: fields an overload
 * doesn't take keep their values, and out-of-range numbers end at the nearest limit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kit/DRV_Inputs.h"

namespace {

TEST(DRV_Inputs, EachOverloadSetsWhatItNamesAndKeepsTheRest) {
  DRV_Inputs in;
  in.SetInput(0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F);
  EXPECT_EQ(in, (DRV_Inputs{0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0}));

  in.SetInput(1, 0, -1, 0.9F, 0.8F);  // leaves boost
  EXPECT_EQ(in, (DRV_Inputs{1, 0, -1, 0.9F, 0.8F, 0.6F, 0}));

  in.SetInput(0.5F, 0.5F, 0.5F, 1);  // leaves clutch and boost
  EXPECT_EQ(in, (DRV_Inputs{0.5F, 0.5F, 0.5F, 0.9F, 1, 0.6F, 0}));

  in.gearInput = kGearUp;
  in.SetInput(0, 1, 0);  // pedals and steering only; the gear request stays
  EXPECT_EQ(in, (DRV_Inputs{0, 1, 0, 0.9F, 1, 0.6F, kGearUp}));
}

TEST(DRV_Inputs, ValuesAreClampedAndNotANumberCountsAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DRV_Inputs in;
  in.SetInput(2, -1, -3, 1.5F, -0.5F, 7);
  EXPECT_EQ(in, (DRV_Inputs{1, 0, -1, 1, 0, 1, 0}));
  // The fields still hold 1, 0, -1, 1, 0, 1, so equality with a fresh object shows that
  // not-a-number overwrites them.
  in.SetInput(nan, nan, nan, nan, nan, nan);
  EXPECT_EQ(in, DRV_Inputs{});
  in.SetInput(0, 0, 4);
  EXPECT_EQ(in.steerInput, 1);
}

}  // namespace
