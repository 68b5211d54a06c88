// Saving, loading and resetting a car's stored tuning record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/PrefsExtension.h"

namespace {

using C = DRV_Customization;

// gtest builds a new fixture for each test, so the engine and the cars spawned in it are not
// shared between tests.
class TuningStoreTest : public ::testing::Test {
 protected:
  // The name matters more than the template here: it becomes the prefix of the preference keys, so
  // two cars spawned under one name share one stored record.
  DRV_CarControllerV3& Spawn(const std::string& name) {
    return DRV_CarControllerV3::Create(DRV::CarTemplates().at(0), {}, engine::Quaternion::identity(), name);
  }
  static DRV_WheelCollider& Wheel(DRV_CarControllerV3& car, int i) {
    return *car.wheels[static_cast<std::size_t>(i)].get();
  }
  engine::Prefs& prefs() { return engine_.prefs(); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

// Every value of the record, changed on one car, saved, and loaded onto a
// fresh car of the same object name.
TEST_F(TuningStoreTest, SaveThenLoadCarriesEveryValueUnderTheObjectName) {
  DRV_CarControllerV3& a = Spawn("Celta(Clone)");
  C::SetFrontCambers(&a, -2);
  C::SetRearCambers(&a, -1.5F);
  C::SetFrontSuspensionsDistances(&a, 0.12F);
  C::SetRearSuspensionsDistances(&a, 0.14F);
  C::SetFrontSuspensionsSpringForce(&a, 40000);
  C::SetRearSuspensionsSpringForce(&a, 41000);
  C::SetFrontSuspensionsSpringDamper(&a, 3100);
  C::SetRearSuspensionsSpringDamper(&a, 3200);
  a.maxspeed = 170;
  a.brakeTorque = 2500;
  a.maxEngineTorque = 120;
  a.finalRatio = 3.46F;
  a.driveMode = DriveMode::RWD;
  a.gearShiftingThreshold = 0.9F;
  a.clutchInertia = 0.25F;
  a.counterSteering = false;
  a.ABS = false;
  a.ESP = true;
  a.TCS = true;
  a.steeringHelper = false;
  a.useNOS = a.useTurbo = a.useExhaustFlame = true;
  a.useRevLimiter = false;
  a.headlightsColor = {0.25F, 0.5F, 0.75F, 1};
  C::SetSmokeColor(&a, {1, 0, 0.5F, 1});
  // SaveStats runs before the offsets are changed. The 0.03 and 0.04 expected on the second car
  // can therefore come only from SaveSuspensao, which stores the suspension part by a call of its
  // own.
  C::SaveStats(&a);
  C::SetFrontOffset(&a, 0.03F);
  C::SetRearOffset(&a, 0.04F);
  C::SaveSuspensao(&a);

  // The keys use the object name, not the catalogue's key name.
  EXPECT_TRUE(prefs().HasKey("Celta(Clone)_MaximumSpeed"));
  EXPECT_FALSE(prefs().HasKey("celta_MaximumSpeed"));
  // The stored colour form: Base64 of a 0 marker and four little-endian floats.
  EXPECT_EQ(prefs().GetString("Celta(Clone)_HeadlightsColor"),
            PrefsExtension::EncodeFloatArray(std::vector<float>{0.25F, 0.5F, 0.75F, 1}));
  // The drive mode is stored as its name rather than as a number, and flags are stored as
  // integers. The NOS key joins its suffix to the object name without an underscore.
  EXPECT_EQ(prefs().GetString("Celta(Clone)_DrivetrainMode"), "RWD");
  EXPECT_EQ(prefs().GetInt("Celta(Clone)NOS"), 1);

  // The first car is destroyed and a frame is run before its namesake is spawned, so what the
  // second car shows after LoadStats has come through the preferences.
  engine::Destroy(a.sceneObject());
  engine_.RunFrames(1);
  DRV_CarControllerV3& b = Spawn("Celta(Clone)");
  C::LoadStats(&b);
  engine_.RunFrames(3);  // the offsets follow 0.01 s later
  // Wheels 0 and 1 are the front axle, 2 and 3 the rear. The checks vary which wheel of a pair
  // they read, so a setter or loader that reached one side alone would show up.
  EXPECT_FLOAT_EQ(Wheel(b, 0).camber, -2);
  EXPECT_FLOAT_EQ(Wheel(b, 3).camber, -1.5F);
  EXPECT_FLOAT_EQ(Wheel(b, 1).offset, 0.03F);
  EXPECT_FLOAT_EQ(Wheel(b, 2).offset, 0.04F);
  EXPECT_FLOAT_EQ(Wheel(b, 0).suspensionDistance, 0.12F);
  EXPECT_FLOAT_EQ(Wheel(b, 2).suspensionDistance, 0.14F);
  EXPECT_FLOAT_EQ(Wheel(b, 0).spring, 40000);
  EXPECT_FLOAT_EQ(Wheel(b, 2).spring, 41000);
  EXPECT_FLOAT_EQ(Wheel(b, 0).damper, 3100);
  EXPECT_FLOAT_EQ(Wheel(b, 2).damper, 3200);
  EXPECT_FLOAT_EQ(b.maxspeed, 170);
  EXPECT_FLOAT_EQ(b.brakeTorque, 2500);
  EXPECT_FLOAT_EQ(b.maxEngineTorque, 120);
  EXPECT_FLOAT_EQ(b.finalRatio, 3.46F);
  EXPECT_EQ(b.driveMode, DriveMode::RWD);
  EXPECT_FLOAT_EQ(b.gearShiftingThreshold, 0.9F);
  EXPECT_FLOAT_EQ(b.clutchInertia, 0.25F);
  EXPECT_FALSE(b.counterSteering);
  EXPECT_FALSE(b.ABS);
  EXPECT_TRUE(b.ESP);
  EXPECT_TRUE(b.TCS);
  EXPECT_FALSE(b.steeringHelper);
  EXPECT_TRUE(b.useNOS && b.useTurbo && b.useExhaustFlame);
  EXPECT_FALSE(b.useRevLimiter);
  EXPECT_EQ(b.headlightsColor, (engine::Color{0.25F, 0.5F, 0.75F, 1}));
  EXPECT_EQ(Wheel(b, 1).smokeColor, (engine::Color{1, 0, 0.5F, 1}));
}

// Without a stored record LoadStats writes the car's current figures first, so the load that
// follows gives the same figures back instead of zeros.
TEST_F(TuningStoreTest, LoadingANeverSavedCarStoresItsOwnFiguresAndKeepsThem) {
  DRV_CarControllerV3& car = Spawn("Gol(Clone)");
  const float top = car.maxspeed;
  const float ratio = car.finalRatio;
  const float mass = car.rigidbody()->mass();
  C::LoadStats(&car);
  EXPECT_FLOAT_EQ(car.maxspeed, top);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Gol(Clone)_MaximumSpeed"), top);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Gol(Clone)_FinalRatio"), ratio);
  // The mass passes through an integer on its way, which drops the fraction: 865.7 would come back
  // as 865.
  EXPECT_FLOAT_EQ(car.rigidbody()->mass(), static_cast<float>(static_cast<int>(mass)));
}

TEST_F(TuningStoreTest, StoredValuesBelowTheLimitsAreStepsAndBiasedLeavesTheMode) {
  DRV_CarControllerV3& car = Spawn("Ka(Clone)");
  const float top = car.maxspeed;
  const float inertia = car.engineInertia;
  // 10 is below the step limit for top speed, so the load adds it to the car's own figure instead
  // of replacing it. The inertia of 0.01 is likewise added as a step.
  prefs().SetFloat("Ka(Clone)_MaximumSpeed", 10);
  prefs().SetFloat("Ka(Clone)_EngineInertia", 0.01F);
  prefs().SetString("Ka(Clone)_DrivetrainMode", "BIASED");
  // RWD is set just before the load to give the car a known mode, which a stored BIASED must leave
  // as it is.
  car.driveMode = DriveMode::RWD;
  C::LoadStats(&car);
  EXPECT_FLOAT_EQ(car.maxspeed, top + 10);
  EXPECT_FLOAT_EQ(car.engineInertia, inertia + 0.01F);
  EXPECT_EQ(car.driveMode, DriveMode::RWD);
}

TEST_F(TuningStoreTest, AResetKeepsTheUpgradesRestoresTheRestAndNeverZeroesANeverLoadedCar) {
  const CarTemplate& factory = DRV::CarTemplates().at(0);
  // A car whose tuning was never loaded or saved.
  DRV_CarControllerV3& fresh = Spawn("Fresh(Clone)");
  // The field is written directly, so nothing is in the preferences when the reset runs. The reset
  // has to take the 171 from the car and store it, as the last check on this car shows.
  fresh.maxspeed = 171;
  C::ResetStats(&fresh, factory);
  EXPECT_FLOAT_EQ(fresh.maxspeed, 171) << "kept, not zeroed";
  EXPECT_GT(fresh.maxEngineTorque, 0);
  EXPECT_GT(fresh.brakeTorque, 0);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Fresh(Clone)_MaximumSpeed"), 171);

  DRV_CarControllerV3& tuned = Spawn("Tuned(Clone)");
  C::LoadStats(&tuned);
  // 16 counts as a step on top of the template's torque, so the reset is expected to leave
  // template torque plus 16. The final ratio and camber set next are not upgrades and go back to
  // the template.
  C::SetMaximumTorque(&tuned, 16);
  C::SetFinalRatio(&tuned, 3.12F);
  C::SetFrontCambers(&tuned, -3);
  tuned.useNOS = true;
  C::ResetStats(&tuned, factory);
  EXPECT_FLOAT_EQ(tuned.maxEngineTorque, factory.tuning.maximumTorque + 16) << "upgrades stay";
  EXPECT_FLOAT_EQ(tuned.finalRatio, factory.tuning.finalRatio);
  EXPECT_FLOAT_EQ(Wheel(tuned, 0).camber, factory.wheels[0].camber);
  EXPECT_EQ(tuned.useNOS, factory.tuning.nos);
  // The headlight colour is expected to be plain white, while the other restored values are
  // compared with the template.
  EXPECT_EQ(tuned.headlightsColor, engine::Color::white());
}

}  // namespace
