/*
 * Runs the tuning and wheel-fitting operations of DRV_Customization on a spawned car and checks
 * where they leave their mark: the car's fields, the stored preferences and the log. The fixture
 * makes the engine first and then the car, whose object name, Celta(Clone), is the prefix of the
 * preference keys read back. The order of calls counts, because a large value reloads what an
 * earlier step has stored. A derived fixture adds two wheel models and inspects the copies fitted
 * under the car's wheels, along with the hooks that choose a radius and correct a copy's scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ShapeRenderer.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/FittedWheel.h"
#include "kit/WheelModel.h"
#include "progress/SaveKeys.h"

namespace {

using C = DRV_Customization;

// One car in the garage, as spawned from the first catalogue template.
class DRV_CustomizationTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so the car is created inside a running
  // engine. The log is reached through static calls and not through the fixture, so it is cleared
  // to keep messages of an earlier test out of the checks.
  DRV_CustomizationTest() {
    engine::Log::Clear();
    const CarCatalogue catalogue = CarCatalogue::LoadDefault();
    car = &DRV_CarControllerV3::Create(catalogue[0], {}, engine::Quaternion::identity(), "Celta(Clone)");
  }
  engine::Prefs& prefs() { return engine_.prefs(); }
  [[nodiscard]] DRV_WheelCollider& wheel(int i) const { return *car->wheels[static_cast<std::size_t>(i)].get(); }
  [[nodiscard]] engine::SceneObject& wheelModel(int i) const { return *wheel(i).wheelModel.get(); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  DRV_CarControllerV3* car = nullptr;
};

TEST_F(DRV_CustomizationTest, EveryOperationOnAMissingCarLogsAndDoesNothing) {
  const std::vector<std::function<void()>> calls = {
      [] { C::SetFrontCambers(nullptr, 1); },
      [] { C::SetRearSuspensionsDistances(nullptr, 0.1F); },
      [] { C::SetABS(nullptr, true); },
      [] { C::SetSmokeColor(nullptr, engine::Color::red()); },
      [] { C::SetMaximumSpeed(nullptr, 10); },
      [] { C::SetMaximumTorque(nullptr, 10); },
      [] { C::SetMaximumBrake(nullptr, 10); },
      [] { C::SetFinalRatio(nullptr, 3.2F); },
      [] { C::DesinstalarFinalRatio(nullptr, 0); },
      [] { C::SetGearShiftingDelay(nullptr, 0.2F); },
      [] { C::SetEngineInertia(nullptr, 0.01F); },
      [] { C::SetSHStrength(nullptr, 0.2F); },
      [] { C::SetMass(nullptr, 900); },
      [] {
        // The model is a real one, so the error logged must be about the missing car and not about
        // a missing model.
        const WheelModel model{.name = "W"};
        C::ChangeWheels(nullptr, &model, true);
      },
  };
  for (const auto& call : calls) {
    // Clearing before each call keeps the message of the previous operation from satisfying the
    // check for this one.
    engine::Log::Clear();
    call();
    EXPECT_TRUE(engine::Log::Contains("Vehicle is missing!", engine::LogLevel::Error));
  }
  EXPECT_EQ(prefs().Count(), 0U);
}

TEST_F(DRV_CustomizationTest, StepSettersAddSmallValuesAndOnlyReloadLargeOnes) {
  // A row pairs a setter with the field it changes, its key suffix and the value from which it
  // stops adding. The function pointer and the member pointer let one loop put three setters
  // through the same sequence.
  struct Case {
    const char* what;
    void (*set)(DRV_CarControllerV3*, float);
    float DRV_CarControllerV3::*field;
    std::string_view suffix;
    float limit;
  };
  const Case cases[] = {
      {"top speed", &C::SetMaximumSpeed, &DRV_CarControllerV3::maxspeed, SaveKeys::kMaximumSpeedSuffix,
       C::kSpeedStepLimit},
      {"torque", &C::SetMaximumTorque, &DRV_CarControllerV3::maxEngineTorque, SaveKeys::kMaximumTorqueSuffix,
       C::kTorqueStepLimit},
      {"brake", &C::SetMaximumBrake, &DRV_CarControllerV3::brakeTorque, SaveKeys::kMaximumBrakeSuffix,
       C::kBrakeStepLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string key = "Celta(Clone)" + std::string(c.suffix);
    // With a start of 100 the sequence runs: 0 stores 100, 10 gives 110, -10 gives 100 again, and
    // the limit brings 100 back after the field was overwritten with 1. That reload depends on the
    // earlier steps having stored their results.
    const float start = car->*c.field;
    c.set(car, 0);  // a step of 0 stores the car's own figure
    EXPECT_EQ(prefs().GetFloat(key, -1), start);
    c.set(car, 10);
    EXPECT_EQ(car->*c.field, start + 10);
    EXPECT_EQ(prefs().GetFloat(key, -1), start + 10);
    c.set(car, -10);
    EXPECT_EQ(car->*c.field, start);
    car->*c.field = 1;    // whatever the car holds,
    c.set(car, c.limit);  // a value at the limit reloads the stored figure
    EXPECT_EQ(car->*c.field, start);
    c.set(car, c.limit - 1);  // just below it is a step
    EXPECT_EQ(car->*c.field, start + c.limit - 1);
  }
}

TEST_F(DRV_CustomizationTest, ALargeValueWithNothingStoredLeavesTheCarAtZero) {
  // 250 is taken as a request to reload, and with no stored figure the reload yields 0, which is
  // put on the car. A step of 0 beforehand would have stored the car's own speed to reload.
  C::SetMaximumSpeed(car, 250);
  EXPECT_EQ(car->maxspeed, 0);
}

TEST_F(DRV_CustomizationTest, FinalRatioIsSetUnlessZeroAndAlwaysStored) {
  const float own = car->finalRatio;
  // 0 means keep the ratio the car has, yet the call still writes that ratio to the preferences.
  C::SetFinalRatio(car, 0);
  EXPECT_EQ(car->finalRatio, own);
  EXPECT_EQ(prefs().GetFloat("Celta(Clone)_FinalRatio", -1), own);
  C::SetFinalRatio(car, 3.46F);
  EXPECT_EQ(car->finalRatio, 3.46F);
  C::DesinstalarFinalRatio(car, 3.8F);
  EXPECT_EQ(car->finalRatio, 3.8F);
  EXPECT_EQ(prefs().GetFloat("Celta(Clone)_FinalRatio", -1), 3.8F);
}

TEST_F(DRV_CustomizationTest, EngineInertiaStoresOnlyItsSteps) {
  // A fixed base makes the sums plain: 0.15 less 0.01 is 0.14, which is stored. A later 0 changes
  // nothing, and 0.3 replaces the field while the stored 0.14 stays. The sums are compared with
  // EXPECT_FLOAT_EQ because these decimals are not exact in binary.
  car->engineInertia = 0.15F;
  C::SetEngineInertia(car, -0.01F);
  EXPECT_FLOAT_EQ(car->engineInertia, 0.14F);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Celta(Clone)_EngineInertia", -1), 0.14F);
  C::SetEngineInertia(car, 0);
  EXPECT_FLOAT_EQ(car->engineInertia, 0.14F);
  C::SetEngineInertia(car, 0.3F);  // any other value is set, not stored
  EXPECT_EQ(car->engineInertia, 0.3F);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Celta(Clone)_EngineInertia", -1), 0.14F);
}

TEST_F(DRV_CustomizationTest, DelayAndSteeringHelperStrengthAreSetAndStored) {
  C::SetGearShiftingDelay(car, 0.25F);
  EXPECT_EQ(car->gearShiftingDelay, 0.25F);
  EXPECT_EQ(prefs().GetFloat("Celta(Clone)_GearShiftingDelay", -1), 0.25F);
  // One value sets both the linear and the angular strength, and a single key holds it.
  C::SetSHStrength(car, 0.2F);
  EXPECT_EQ(car->steerHelperLinearVelStrength, 0.2F);
  EXPECT_EQ(car->steerHelperAngularVelStrength, 0.2F);
  EXPECT_EQ(prefs().GetFloat("Celta(Clone)_SetSHStrength", -1), 0.2F);
}

TEST_F(DRV_CustomizationTest, AxleSettersChangeTheirAxleOnly) {
  C::SetFrontCambers(car, -2);
  C::SetRearSuspensionsDistances(car, 0);  // 0 becomes the kit's minimum
  C::SetFrontSuspensionsSpringForce(car, 40000);
  EXPECT_EQ(wheel(0).camber, -2);
  EXPECT_EQ(wheel(1).camber, -2);
  // This check and the one on the front suspension distance rely on the template's own figures
  // differing from -2 and from the kit's minimum. A template edited to those values would fail
  // here without any fault in the setters.
  EXPECT_NE(wheel(2).camber, -2);
  EXPECT_EQ(wheel(2).suspensionDistance, DRV_WheelCollider::kMinSuspensionDistance);
  EXPECT_EQ(wheel(3).suspensionDistance, DRV_WheelCollider::kMinSuspensionDistance);
  EXPECT_NE(wheel(0).suspensionDistance, DRV_WheelCollider::kMinSuspensionDistance);
  EXPECT_EQ(wheel(1).spring, 40000);
  C::SetMass(car, 865);
  EXPECT_EQ(car->rigidbody()->mass(), 865);
}

TEST_F(DRV_CustomizationTest, InstanceFindsTheScenesComponentOrMakesOne) {
  // The first call gives the component on an object of this fixed name, and the second must find
  // that same component instead of making another.
  DRV_Customization& made = C::Instance();
  EXPECT_EQ(made.sceneObject().name(), "_DRVCustomization");
  EXPECT_EQ(&C::Instance(), &made);
}

class DRV_CustomizationWheelsTest : public DRV_CustomizationTest {
 protected:
  const WheelModel model{.name = "RodaPersonalizada01",
                         .mesh = "wheel_custom_01",
                         .scale = {0.9F, 0.9F, 0.9F},
                         .material = "RodaPersonalizada01"};
  const WheelModel other{.name = "RodaPersonalizada02", .scale = {0.95F, 0.95F, 0.95F}};

  // Lists the wheels now fitted at one corner. A replaced copy remains a child until the frame
  // ends, so children marked for destruction are skipped; otherwise a count taken right after a
  // second fit would be 2. Inactive children are skipped as well.
  [[nodiscard]] std::vector<engine::SceneObject*> Fitted(int i) const {
    std::vector<engine::SceneObject*> out;
    for (engine::Transform* child : wheelModel(i).transform().children()) {
      if (child->sceneObject().isActiveSelf() && !child->sceneObject().markedForDestroy()) {
        out.push_back(&child->sceneObject());
      }
    }
    return out;
  }
};

TEST_F(DRV_CustomizationWheelsTest, EveryWheelGetsACopyAndTheRightSideIsMirrored) {
  // A built car's wheel model draws its factory wheel.
  auto* picture = wheelModel(0).Find<engine::ShapeRenderer>();
  ASSERT_NE(picture, nullptr);
  C::ChangeWheels(car, &model, true);
  // The factory wheel's renderer is switched off, not removed, so the pointer fetched before the
  // fit can still be read.
  EXPECT_FALSE(picture->enabled());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto fitted = Fitted(i);
    ASSERT_EQ(fitted.size(), 1U);
    EXPECT_EQ(fitted[0]->name(), "RodaPersonalizada01(Clone)");
    EXPECT_EQ(fitted[0]->Find<FittedWheel>()->modelName, "RodaPersonalizada01");
    // The side is told by the wheel model's local x. On the right the copy's x scale changes sign,
    // 0.9 becoming -0.9, while y and z stay positive.
    const bool right = wheelModel(i).transform().localPosition.x > 0;
    EXPECT_EQ(fitted[0]->transform().localScale, (engine::Vector3{right ? -0.9F : 0.9F, 0.9F, 0.9F}));
    EXPECT_EQ(fitted[0]->Find<engine::ShapeRenderer>()->material()->name(), "RodaPersonalizada01_0");
  }
}

TEST_F(DRV_CustomizationWheelsTest, ANewFitReplacesTheWheelFittedBefore) {
  C::ChangeWheels(car, &model, true);
  C::ChangeWheels(car, &other, true);
  const auto fitted = Fitted(2);
  ASSERT_EQ(fitted.size(), 1U);
  EXPECT_EQ(fitted[0]->name(), "RodaPersonalizada02(Clone)");
  engine_.RunFrames(1);  // the old copies go at the end of the frame
  EXPECT_EQ(wheelModel(2).transform().childCount(), 1);
}

TEST_F(DRV_CustomizationWheelsTest, TheGamesRulesCorrectTheCopyBeforeMirroringAndChooseOneRadius) {
  int asked = 0;
  // The hook is asked once for the whole car and not per wheel, and its answer goes to all four
  // wheels. Returning nullopt leaves the radii as they are.
  C::wheelFitRules().chooseRadius = [&](const DRV_CarControllerV3& c) -> std::optional<float> {
    ++asked;
    // Reads wheel 1 as it was before the fit: the decision comes first.
    if (c.wheels[1]->radius == 0.3110247F) return 0.323F;
    return std::nullopt;
  };
  // Correction has to come before mirroring. 0.9 plus 0.04 gives 0.94, which becomes -0.94 on the
  // right; adding 0.04 after mirroring would give -0.86 there, and the two sides would differ in
  // size.
  C::wheelFitRules().correctCopy = [](engine::Transform& copy, const engine::Transform& wheelModel) {
    EXPECT_GT(copy.localScale.x, 0);  // not mirrored yet
    if (wheelModel.localScale.x > 1.042F && wheelModel.localScale.x < 1.043F) copy.localScale += {0.04F, 0.04F, 0.04F};
  };
  C::ChangeWheels(car, &model, true);
  EXPECT_EQ(asked, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(wheel(i).radius, 0.323F);
    // The absolute value lets one figure serve both the mirrored and the unmirrored side.
    EXPECT_FLOAT_EQ(std::abs(Fitted(i)[0]->transform().localScale.x), 0.94F);
  }
  C::ChangeWheels(car, &model, true);  // 0.323 matches no rule: radii stay
  EXPECT_EQ(wheel(0).radius, 0.323F);
  C::ChangeWheels(car, &model, false);
  EXPECT_EQ(asked, 2);  // without applyRadius the rule is not asked
}

TEST_F(DRV_CustomizationWheelsTest, NoModelIsAnErrorAndChangesNothing) {
  // The car is present this time, so the message must concern the model, and no copy may be left
  // under the wheel.
  C::ChangeWheels(car, nullptr, true);
  EXPECT_TRUE(engine::Log::Contains("No wheel model", engine::LogLevel::Error));
  EXPECT_TRUE(Fitted(0).empty());
}

}  // namespace
