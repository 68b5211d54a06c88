// The kit's car controller and wheels in a running engine: a catalogue car
// built on a flat ground of the kit's materials, driven through the input
// manager as a player would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "kit/KitSettings.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The engine is a member, so it is running before SetUp creates the first scene object, and
// googletest builds a fresh fixture, and so a fresh world, for each test.
class VehicleController : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue_ = CarCatalogue::LoadDefault();
    ASSERT_FALSE(catalogue_.empty());
    // A long road of asphalt.
    Ground("asphalt", {0, 0, 400}, {40, 0, 1000}, GroundTable::kAsphalt);
  }

  // A flat piece of ground of the kit's material `entry`.
  SceneObject& Ground(const std::string& name, Vector3 at, Vector3 size, int entry, float height = 0) {
    SceneObject& o = SceneObject::Create(name);
    // The height parameter replaces at.y, which is ignored. A ground laid over the asphalt passes
    // a small height, such as 0.001 for grass, so that it lies on top of the road.
    o.transform().setPosition({at.x, height, at.z});
    engine::BoxCollider& box = o.Add<engine::BoxCollider>();
    box.setSize(size);
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(entry));
    return o;
  }

  // The car name must be in the catalogue, because the result of Find is dereferenced unchecked.
  DRV_CarControllerV3& Spawn(const std::string& car = "Gol", Vector3 at = {}) {
    return DRV_CarControllerV3::Create(*catalogue_.Find(car), at, engine::Quaternion::identity());
  }

  // Drives for `seconds` with the given controls, a frame per physics step.
  void Drive(const DRV_Inputs& controls, float seconds) {
    // The step matches the 0.02 s frame below, so 0.04 seconds runs two frames. The time is a sum
    // of floats, so a long drive can come out a frame away from seconds / 0.02.
    for (float t = 0; t < seconds; t += 0.02F) {
      InputMixer::current().Write(InputSource::Script, controls);
      engine_.RunFrames(1, 0.02);
    }
  }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  CarCatalogue catalogue_;
};

DRV_Inputs Throttle() { return DRV_Inputs{.throttleInput = 1}; }

TEST_F(VehicleController, IsBuiltFromItsTemplate) {
  DRV_CarControllerV3& car = Spawn("Celta");
  const CarTemplate& celta = *catalogue_.Find("Celta");
  EXPECT_EQ(car.sceneObject().name(), "Celta");
  ASSERT_EQ(car.wheels.size(), 4U);
  // This order is what the other tests index by: 0 and 1 are the front axle, 2 and 3 the rear,
  // with the left wheel first on each.
  const char* names[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
  for (std::size_t i = 0; i < 4; ++i) {
    const DRV_WheelCollider& w = *car.wheels[i];
    EXPECT_EQ(w.sceneObject().name(), names[i]);
    EXPECT_FLOAT_EQ(w.radius, celta.wheels[i].radius);
    ASSERT_NE(w.wheelModel.get(), nullptr);
    EXPECT_FLOAT_EQ(w.wheelModel->transform().localScale.x, 1.0425F);
    EXPECT_EQ(w.carController(), &car);
  }
  EXPECT_FLOAT_EQ(car.maxEngineTorque, celta.tuning.maximumTorque);
  EXPECT_FLOAT_EQ(car.maxspeed, celta.tuning.maximumSpeed);
  EXPECT_FLOAT_EQ(car.rigidbody()->mass(), 890.0F);
  EXPECT_EQ(car.carIdentifierNuvem, 0);
}

TEST_F(VehicleController, DrivesForwardOnThePlayersThrottle) {
  DRV_CarControllerV3& car = Spawn();
  Drive(Throttle(), 5);
  EXPECT_GT(car.speed(), 40.0F);
  EXPECT_GT(car.transform().position().z, 20.0F);
  // With no steering the car must run straight, so almost no sideways drift is allowed after five
  // seconds.
  EXPECT_NEAR(car.transform().position().x, 0.0F, 0.05F);
  EXPECT_GT(car.engineRPM(), car.minEngineRPM());
  for (const auto& w : car.wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_EQ(w->groundMaterialIndex(), GroundTable::kAsphalt);
  }
  EXPECT_GT(car.wheels[0]->rpm(), 100.0F);

  // Drives on from the state above, so the gear is read after nine seconds of full throttle in
  // total.
  Drive(Throttle(), 4);
  EXPECT_GE(car.currentGear(), 2);
  Drive(DRV_Inputs{.throttleInput = 0.5F, .steerInput = 1}, 2);
  EXPECT_GT(car.transform().rotation().yaw(), 10.0F) << "steering right turns towards +x";
}

TEST_F(VehicleController, ACarThatMayNotBeDrivenStaysPut) {
  DRV_CarControllerV3& car = Spawn();
  car.canControl = false;
  Drive(Throttle(), 2);
  EXPECT_NEAR(car.transform().position().z, 0.0F, 0.01F);
  car.canControl = true;
  // Control is given back first, so the stopped engine is the only thing left to hold the car in
  // this second half.
  car.engineRunning = false;
  Drive(Throttle(), 2);
  EXPECT_NEAR(car.speed(), 0.0F, 0.1F) << "with the engine off the throttle does nothing";
}

TEST_F(VehicleController, TuningChangesTakeEffectAtTheNextStep) {
  DRV_CarControllerV3& slow = Spawn("Gol", {-10, 0, 0});
  slow.maxspeed = 60;
  Drive(Throttle(), 10);
  EXPECT_LE(slow.speed(), 60.5F);
  // The lower bound shows that the car really ran up against its limit of 60; without it a car too
  // weak to get there would pass as well.
  EXPECT_GE(slow.speed(), 58.0F);
  // The car is still moving at about 60 here, so passing 70 is possible only if the new limit is
  // read while driving and not just when the car is built.
  slow.maxspeed = 90;
  Drive(Throttle(), 6);
  EXPECT_GT(slow.speed(), 70.0F);
}

TEST_F(VehicleController, NoGroundNoGrip) {
  // The road is switched off before the car exists, so no wheel ever touches ground. Only z is
  // checked below: without contact the throttle must not push the car forward, whatever its height
  // does.
  SceneObject::FindNamed("asphalt")->setActive(false);
  DRV_CarControllerV3& car = Spawn();
  Drive(Throttle(), 2);
  EXPECT_FALSE(car.wheels[0]->isGrounded());
  EXPECT_NEAR(car.transform().position().z, 0.0F, 1e-3F);
}

TEST_F(VehicleController, GrassHoldsTheCarBack) {
  // The grass is centred on x = 60 and 40 wide, so it spans 40 to 80 and stays clear of the
  // asphalt, which spans -20 to 20. Each car therefore has one kind of ground under all its
  // wheels.
  Ground("grass", {60, 0, 400}, {40, 0, 1000}, GroundTable::kOffTrack, 0.001F);
  DRV_CarControllerV3& onRoad = Spawn("Gol", {0, 0, 0});
  DRV_CarControllerV3& onGrass = Spawn("Gol", {60, 0, 0});
  // Both cars take the same controls from the one input mixer during the same frames, so the
  // ground is the only difference behind their speeds.
  Drive(Throttle(), 6);
  EXPECT_EQ(onGrass.wheels[0]->groundMaterialIndex(), GroundTable::kOffTrack);
  EXPECT_LT(onGrass.speed(), onRoad.speed() - 5.0F);
}

// Tries two wheels on the grass and then all four, the cases on either side of the three in the
// name. The flag is read from every wheel, since it is set for the car as a whole.
TEST_F(VehicleController, ThreeWheelsOffTheTrackInvalidateTheLap) {
  // Grass to the right of x = 0.2: a car centred at x = 0.6 has its right
  // wheels on it, one centred further right all four.
  Ground("grass", {20.2F, 0, 400}, {40, 0, 1000}, GroundTable::kOffTrack, 0.001F);
  DRV_CarControllerV3& halfOff = Spawn("Gol", {0.6F, 0, 0});
  Drive(Throttle(), 1);
  for (const auto& w : halfOff.wheels) EXPECT_FALSE(w->tempoInvalido);

  DRV_CarControllerV3& off = Spawn("Gol", {5, 0, 0});
  Drive(Throttle(), 1);
  for (const auto& w : off.wheels) EXPECT_TRUE(w->tempoInvalido);
  // The flagged car is removed and a few more frames run, after which the first car's wheels must
  // still be unflagged.
  Destroy(off.sceneObject());
  Drive(DRV_Inputs{}, 0.1F);
  for (const auto& w : halfOff.wheels) EXPECT_FALSE(w->tempoInvalido) << "the flag is per car";
}

TEST_F(VehicleController, CurbsAreAnnouncedOncePerContactAndEveryStep) {
  // Centred on x = -0.4 and 0.8 wide, the curb spans -0.8 to 0, so a car driving along x = 0 has
  // only its left wheels on it. Lengthwise it reaches from z = 20 to 40, raised 0.02 above the
  // road.
  SceneObject& curb = Ground("curb", {-0.4F, 0, 30}, {0.8F, 0, 20}, GroundTable::kCurb, 0.02F);
  curb.setTag("ZebraCrossing");
  std::vector<std::string> contacts;
  int steps = 0;
  // The events are static and outlive the car, while both handlers capture locals by reference.
  // The tokens are kept so that the handlers can be removed before those locals go.
  const engine::EventToken a = DRV_WheelCollider::ZebraContact.Add(
      [&](DRV_WheelCollider& w, bool enter) { contacts.push_back(w.sceneObject().name() + (enter ? " on" : " off")); });
  const engine::EventToken b = DRV_WheelCollider::ZebraStep.Add([&](DRV_WheelCollider&, Vector3) { ++steps; });
  DRV_CarControllerV3& car = Spawn("Gol", {0, 0, 0});
  Drive(Throttle(), 8);
  // Beyond the curb's end at z = 40 with room to spare, so both "off" contacts are due by now.
  EXPECT_GT(car.transform().position().z, 60.0F);
  // The curb is longer than the car: both left wheels are on it for a while.
  EXPECT_EQ(contacts, (std::vector<std::string>{"FrontLeftWheel on", "RearLeftWheel on", "FrontLeftWheel off",
                                                "RearLeftWheel off"}));
  EXPECT_GT(steps, 10);
  DRV_WheelCollider::ZebraContact.Remove(a);
  DRV_WheelCollider::ZebraStep.Remove(b);
}

TEST_F(VehicleController, TheMidLapCheckpointIsTheOneNamedSo) {
  for (const char* name : {"colliderStart", "colliderMiddle"}) {
    SceneObject& gate = SceneObject::Create(name);
    gate.transform().setPosition({0, 0, name == std::string("colliderStart") ? 10.0F : 30.0F});
    engine::BoxCollider& box = gate.Add<engine::BoxCollider>();
    box.setSize({40, 2, 1});
    // A trigger reports the car without stopping it, so the car can drive on through both gates.
    box.setIsTrigger(true);
  }
  DRV_CarControllerV3& car = Spawn();
  Drive(Throttle(), 3);
  // The two bounds place the car past the start gate at z = 10 but short of the middle gate, whose
  // near face is at 29.5; the limit of 28 leaves room for the car's nose. A flag set here could
  // only come from the wrong gate.
  ASSERT_GT(car.transform().position().z, 10.0F);
  ASSERT_LT(car.transform().position().z, 28.0F);
  EXPECT_FALSE(car.isCollisionMiddle);
  Drive(Throttle(), 3);
  ASSERT_GT(car.transform().position().z, 31.0F);
  EXPECT_TRUE(car.isCollisionMiddle);
}

TEST_F(VehicleController, GearChangesAndNitrousAreAnnounced) {
  int changes = 0;
  int firing = 0;
  const engine::EventToken a = DRV_CarControllerV3::GearChangeStarted.Add([&](DRV_CarControllerV3&) { ++changes; });
  const engine::EventToken b =
      DRV_CarControllerV3::NitrousStep.Add([&](DRV_CarControllerV3&, bool on) { firing += on ? 1 : 0; });
  DRV_CarControllerV3& car = Spawn();
  car.useNOS = true;
  Drive(DRV_Inputs{.throttleInput = 1, .boostInput = 1}, 6);
  EXPECT_GE(changes, 2);
  // Six seconds are about 300 steps, and the handler counts only those reported as firing, so
  // nitrous must burn for more than 50 of them.
  EXPECT_GT(firing, 50);
  EXPECT_LT(car.NoS(), VehicleModel::kMaxNitrous);
  DRV_CarControllerV3::GearChangeStarted.Remove(a);
  DRV_CarControllerV3::NitrousStep.Remove(b);
}

TEST_F(VehicleController, TheManualGearboxTakesThePlayersRequests) {
  // Set before the car is spawned, so that it never shifts by itself during the run.
  KitSettings::current().useAutomaticGear = false;
  std::vector<int> requested;
  const engine::EventToken a = DRV_CarControllerV3::GearRequested.Add(
      [&](DRV_CarControllerV3&, int direction) { requested.push_back(direction); });
  DRV_CarControllerV3& car = Spawn();
  Drive(Throttle(), 3);
  // Three seconds of full throttle leave the car in first, which shows that the automatic shifting
  // is off.
  EXPECT_EQ(car.currentGear(), 1);
  InputMixer::current().RequestGear(kGearUp);
  Drive(Throttle(), 1);
  EXPECT_EQ(car.currentGear(), 2);
  // The second after the request runs about 50 frames, yet one entry is expected: a request is
  // used up once and not repeated each step.
  EXPECT_EQ(requested, (std::vector<int>{kGearUp}));
  DRV_CarControllerV3::GearRequested.Remove(a);
}

TEST_F(VehicleController, TheWheelShopsRadiusReachesTheModel) {
  DRV_CarControllerV3& car = Spawn("Celta");
  // Changes the wheel components only. The two frames run next must carry the value into the
  // model's own setup.
  for (auto& w : car.wheels) w->radius = 0.323F;
  Drive(DRV_Inputs{}, 0.04F);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(car.model()->setup().wheels[i].radius, 0.323F);
}

TEST_F(VehicleController, SuspensionSettersWorkPerAxle) {
  DRV_CarControllerV3& car = Spawn();
  car.SetFrontCambers(-2);
  car.SetRearSuspensionsDistances(0);
  car.SetFrontOffset(0.03F);
  EXPECT_FLOAT_EQ(car.wheels[0]->camber, -2.0F);
  EXPECT_FLOAT_EQ(car.wheels[1]->camber, -2.0F);
  // The rear wheel is compared with the catalogue, which proves that the front setter left the
  // other axle alone.
  EXPECT_FLOAT_EQ(car.wheels[2]->camber, catalogue_.Find("Gol")->wheels[2].camber);
  // The requested distance was 0, so the setter raises it to the smallest one allowed.
  EXPECT_FLOAT_EQ(car.wheels[2]->suspensionDistance, DRV_WheelCollider::kMinSuspensionDistance);
  EXPECT_FLOAT_EQ(car.wheels[0]->offset, 0.03F);
  // The setters change values on the wheels; the visible model is moved while frames run, so two
  // are needed before its position is read.
  Drive(DRV_Inputs{}, 0.04F);
  EXPECT_GT(car.wheels[1]->wheelModel->transform().localPosition.x, car.wheels[1]->transform().localPosition.x)
      << "an offset moves the right wheel's model outwards";
}

}  // namespace
