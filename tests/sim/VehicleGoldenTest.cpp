// The driving model's golden run: a fixed car driven through a fixed script
// that calls on every part of the model (launch and shifts, both gearboxes,
// every drive mode, ABS, traction and stability control, handbrake, turbo,
// nitrous, wheels in the air and on slippery ground). Every number the model
// produces goes into one hash, compared with the hash stored here. A change
// to the model's arithmetic that moves any result by one bit fails this test;
// a change that only reorganises the code must leave it green. When the
// model is changed on purpose, the new hash goes here with the reason in the
// commit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tests/sim/VehicleTestRig.h"

namespace {

// FNV-1a over the bit patterns of the values fed to it.
class BitHash {
 public:
  void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
  void Add(bool value) { Add(static_cast<std::uint32_t>(value ? 1 : 0)); }
  void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
  void Add(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xffU;
      hash_ *= 0x100000001b3ULL;
    }
  }
  [[nodiscard]] std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddState(BitHash& hash, VehicleTestRig& rig) {
  const VehicleModel& m = rig.model();
  const b2Vec2 p = rig.body()->GetPosition();
  const b2Vec2 v = rig.body()->GetLinearVelocity();
  for (const float value : {p.x, p.y, rig.body()->GetAngle(), v.x, v.y, rig.body()->GetAngularVelocity(), m.engineRpm(),
                            m.turboBoost(), m.nitrousAmount(), m.throttleApplied(), m.SteerLimit()}) {
    hash.Add(value);
  }
  hash.Add(m.gear());
  for (const bool flag : {m.clutchLocked(), m.revLimiterCutting(), m.tcsActive(), m.espActive(), m.nitrousActive()}) {
    hash.Add(flag);
  }
  for (const WheelState& w : m.wheels()) {
    for (const float value : {w.angularVelocity, w.rotation, w.steerAngle, w.load, w.slipRatio, w.slipAngle,
                              w.longitudinalForce, w.lateralForce, w.brakeTorque}) {
      hash.Add(value);
    }
    hash.Add(w.grounded);
    hash.Add(w.absActive);
  }
}

// What the run called on, so the hash is known to cover it.
struct GoldenOutcome {
  std::uint64_t hash = 0;
  int absSteps = 0;
  int tcsSteps = 0;
  int espSteps = 0;
  int nitrousSteps = 0;
  int topGear = 0;
};

// One car per drive mode, every aid and extra on, driven for 40 seconds.
GoldenOutcome GoldenRun(DriveMode mode, bool automatic) {
  VehicleTuning tuning = TestHatchTuning();
  tuning.driveMode = mode;
  tuning.automaticGear = automatic;
  tuning.abs = tuning.tcs = tuning.esp = true;
  tuning.turbo = tuning.nos = true;
  tuning.steeringHelper = tuning.counterSteering = true;
  VehicleTestRig rig(TestHatchSpec(), tuning);
  std::array<WheelGround, 4> ground{};
  BitHash hash;
  GoldenOutcome out;
  for (int i = 0; i < 2000; ++i) {
    const float t = static_cast<float>(i) * kPhysicsStep;
    const float phase = std::fmod(t, 10.0F) / 10.0F;
    VehicleInput input{.throttle = phase < 0.6F ? 1.0F : 0.2F,
                       .brake = phase > 0.7F ? 1.0F : 0.0F,
                       .steer = std::sin(t * 0.9F) * (phase < 0.4F ? 0.3F : 1.0F),
                       .clutch = i % 400 > 390 ? 1.0F : 0.0F,
                       .handbrake = i % 500 > 470 ? 1.0F : 0.0F,
                       .boost = i % 300 < 90 ? 1.0F : 0.0F};
    if (!automatic) input.gearRequest = i % 120 == 0 ? 1 : (i % 170 == 0 ? -1 : 0);
    // Slippery patches under one side, and a wheel off the ground now and then.
    for (std::size_t k = 0; k < ground.size(); ++k) {
      ground[k].friction = (i / 150) % 3 == 1 && k % 2 == 0 ? 0.35F : 1.0F;
      ground[k].rollingDrag = (i / 200) % 4 == 2 ? 0.05F : 0.0F;
      ground[k].grounded = !(k == 3 && i % 250 > 240);
    }
    rig.Step(input, ground);
    AddState(hash, rig);
    const VehicleModel& m = rig.model();
    out.absSteps += m.wheels()[0].absActive || m.wheels()[1].absActive ? 1 : 0;
    out.tcsSteps += m.tcsActive() ? 1 : 0;
    out.espSteps += m.espActive() ? 1 : 0;
    out.nitrousSteps += m.nitrousActive() ? 1 : 0;
    out.topGear = std::max(out.topGear, m.gear());
  }
  out.hash = hash.value();
  return out;
}

TEST(VehicleGoldenTest, TheScriptedDrivesGiveTheStoredHashes) {
  const struct {
    DriveMode mode;
    bool automatic;
    std::uint64_t hash;
  } cases[] = {
      {DriveMode::FWD, true, 0x3057765f47ed1992},
      {DriveMode::RWD, true, 0x73b2673b781a3de6},
      {DriveMode::AWD, false, 0x0fc8e728eb51525e},
      {DriveMode::BIASED, false, 0x937752f7f4c0cd08},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "drive mode " << static_cast<int>(c.mode)
                                    << (c.automatic ? ", automatic" : ", manual"));
    const GoldenOutcome run = GoldenRun(c.mode, c.automatic);
    EXPECT_EQ(run.hash, c.hash) << std::hex << "0x" << run.hash;
    EXPECT_GT(run.absSteps, 0);
    EXPECT_GT(run.tcsSteps, 0);
    EXPECT_GT(run.espSteps, 0);
    EXPECT_GT(run.nitrousSteps, 0);
    EXPECT_GE(run.topGear, 2);
  }
}

}  // namespace
