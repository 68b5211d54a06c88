// The tyre's two faces: the full force of a contact, and the line the
// wheel's spin solve walks with Newton steps and the body is pushed with.
// They must tell the same story, and the line's slope must be its force's.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/TyreModel.h"

namespace {

struct Contact {
  const char* what;
  float vLong;
  float vLat;
  float tread;
  float load;
  float friction;
};

// Below and past the peak, sliding, braking, at a crawl, reversing, on
// grass, with no side slip and with only side slip.
constexpr Contact kContacts[] = {
    {"rolling with a little drive", 20, 0.3F, 20.5F, 3000, 1},
    {"past the peak", 20, 1.0F, 23, 3000, 1},
    {"sliding", 20, 4.0F, 35, 3000, 1},
    {"braking hard", 30, 0, 24, 4000, 1},
    {"at a crawl", 0.5F, 0.1F, 0.8F, 2500, 1},
    {"reversing", -5, 0.2F, -5.3F, 2500, 1},
    {"on grass", 15, 0.5F, 16, 2500, 0.6F},
    {"no side slip", 25, 0, 26, 3000, 1},
    {"only side slip", 25, 1.5F, 25, 3000, 1},
};

TEST(TyreModelTest, TheSpinSolvesLineIsTheForceAndItsSlope) {
  const TyreModel tyre(TyreSpec{});
  for (const Contact& c : kContacts) {
    SCOPED_TRACE(c.what);
    const TyreLongitudinal line = tyre.LongitudinalAt(c.vLong, c.vLat, c.load, c.friction);
    const TyreForce full = tyre.Force(c.vLong, c.vLat, c.tread, c.load, c.friction);
    const float scale = c.load * c.friction;
    EXPECT_NEAR(line.At(c.tread).force, full.longitudinal, 1e-5F * scale);
    const TyreForce pushed = line.ForceAt(c.tread);
    EXPECT_NEAR(pushed.longitudinal, full.longitudinal, 1e-5F * scale);
    EXPECT_NEAR(pushed.lateral, full.lateral, 1e-5F * scale);
    EXPECT_NEAR(pushed.slipRatio, full.slipRatio, 1e-6F);
    EXPECT_NEAR(pushed.combinedSlip, full.combinedSlip, 1e-5F);
    // The slope against a central difference; the kinks of the grip curve
    // lie away from these contacts.
    const float d = 1e-3F;
    const double numeric = (static_cast<double>(line.At(c.tread + d).force) - line.At(c.tread - d).force) / (2.0 * d);
    EXPECT_NEAR(line.At(c.tread).slope, numeric, 2e-3 * scale + 0.01 * std::fabs(numeric));
  }
}

TEST(TyreModelTest, NoLoadOrNoGripMakesNoForce) {
  const TyreModel tyre(TyreSpec{});
  for (const auto& [load, friction] : {std::pair{0.0F, 1.0F}, std::pair{3000.0F, 0.0F}}) {
    const TyreLongitudinal line = tyre.LongitudinalAt(20, 1, load, friction);
    EXPECT_EQ(line.At(25).force, 0.0F);
    EXPECT_EQ(line.At(25).slope, 0.0F);
  }
  // A tread moving exactly with the ground and no side slip pushes nothing.
  const TyreLongitudinal still = tyre.LongitudinalAt(0, 0, 3000, 1);
  EXPECT_EQ(still.At(0).force, 0.0F);
}

}  // namespace
