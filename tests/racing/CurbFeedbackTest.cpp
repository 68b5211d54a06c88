// The curbs' sound and the phone's pulses: the two managers on their own,
// fed by the kit's car and wheel events, and a real car over a real curb.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider.h"
#include "engine/Time.h"
#include "engine/Vibrator.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Demo.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "racing/VibrationManager.h"
#include "racing/ZebraSFXManager.h"
#include "tests/racing/RacingFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr const char* kClipName = "zebra_curb";

// Both managers have been through one frame before a test body starts, so their shared instances
// and the sound pool are ready.
class CurbFeedback : public RacingTest {
 protected:
  CurbFeedback() {
    clip = &engine::Assets::Create<engine::AudioClip>("Audio/zebra", kClipName, 1.0F);
    zebra = &SceneObject::Create("ZebraSFXManager").Add<ZebraSFXManager>();
    zebra->zebraClip = clip;
    vibration = &SceneObject::Create("VibrationManager").Add<VibrationManager>();
    Frames(1);
  }

  // Frames of `seconds` each.
  void Frames(int count, double seconds = 0.01) { engine.RunFrames(count, seconds); }
  // Counts starts by clip name, so sounds of another clip don't show here. The count only grows,
  // which is why tests compare it before and after a call.
  static std::size_t Sounds() { return engine::AudioSystem::current().startsOf(kClipName); }
  static std::size_t Vibrations() { return engine::Vibrator::current().vibrationCount(); }

  engine::AudioClip* clip = nullptr;
  ZebraSFXManager* zebra = nullptr;
  VibrationManager* vibration = nullptr;
};

TEST_F(CurbFeedback, EachCarHasItsOwnCooldownBetweenCurbSounds) {
  // One car's sounds are 0.18 s apart at least; another car is not held back.
  struct Call {
    double at;
    int car;
    bool plays;
  };
  // A refused call doesn't restart the wait. Car 1 is refused at 0.17 and still plays at 0.20,
  // because the time runs from its last sound at 0.00. Car 2 played at 0.10, so 0.25 is 0.15 s
  // later and too soon, and 0.30 is late enough.
  const Call calls[] = {{0.00, 1, true}, {0.10, 1, false}, {0.10, 2, true}, {0.17, 1, false},
                        {0.20, 1, true}, {0.25, 2, false}, {0.30, 2, true}, {0.30, 1, false}};
  // Times in the table count from here, as the fixture has already run a frame. The small slack in
  // the loop below keeps rounding in the summed 0.01 s steps from costing an extra frame.
  const double start = engine::Time::now();
  for (const Call& c : calls) {
    while (engine::Time::now() - start < c.at - 1e-6) Frames(1);
    const std::size_t before = Sounds();
    zebra->PlayZebraAtPoint({}, c.car, 1.0F, 0.18F);
    EXPECT_EQ(Sounds() - before, c.plays ? 1U : 0U) << "car " << c.car << " at " << c.at;
  }
}

TEST_F(CurbFeedback, NegativeVolumeAndCooldownTakeTheDefaultsAndAClipIsNeeded) {
  zebra->defaultVolume = 0.5F;
  zebra->PlayZebraAtPoint({}, 1, -1.0F, -1.0F);
  EXPECT_FLOAT_EQ(zebra->pool[0]->volume, 0.5F);
  Frames(1);  // well inside the default 0.18 s
  // This call is refused and uses up no source, so the next sound lands on pool[1].
  zebra->PlayZebraAtPoint({}, 1, 3.0F, -1.0F);
  EXPECT_EQ(Sounds(), 1U);
  zebra->PlayZebraAtPoint({}, 2, 3.0F, 0.0F);
  EXPECT_FLOAT_EQ(zebra->pool[1]->volume, 1.0F) << "clamped to 0..1";
  zebra->PlayZebraAtPoint({}, 2, 1.0F, 0.0F);
  EXPECT_EQ(Sounds(), 3U) << "a cooldown of 0 stays 0";

  // Without a clip of its own the manager stays silent, but PlayZebraWithClip brings one and
  // doesn't depend on that field.
  zebra->zebraClip = nullptr;
  zebra->PlayZebraAtPoint({}, 3, 1.0F, 0.0F);
  EXPECT_EQ(Sounds(), 3U);
  auto other = std::make_shared<engine::AudioClip>("other_curb", 0.2F);
  zebra->PlayZebraWithClip({}, other.get(), 3, 1.0F, 0.0F);
  EXPECT_EQ(engine::AudioSystem::current().startsOf("other_curb"), 1U);
}

TEST_F(CurbFeedback, ThePoolIsPositionalAndUsedInTurn) {
  ASSERT_EQ(zebra->pool.size(), 6U);
  for (std::size_t i = 0; i < zebra->pool.size(); ++i) {
    const engine::AudioSource& s = *zebra->pool[i];
    EXPECT_EQ(s.sceneObject().name(), "ZebraAudioSrc_" + std::to_string(i));
    EXPECT_EQ(s.spatialBlend, 1.0F);
    EXPECT_EQ(s.maxDistance, 50.0F);
    EXPECT_EQ(s.rolloffMode, engine::AudioRolloffMode::Logarithmic);
    EXPECT_FALSE(s.playOnAwake);
  }
  // Seven cars at once: the seventh sound goes to the first source, beside
  // the one still playing there.
  for (int car = 0; car < 7; ++car) zebra->PlayZebraAtPoint({static_cast<float>(car), 0, 0}, car, 1.0F, 0.18F);
  // Seven sounds over six sources bring the index round to 1. Each car's number is also its x
  // position, so x = 6 on the first source shows that the seventh sound moved it. The cars all
  // differ, so no cooldown holds one back.
  EXPECT_EQ(zebra->poolIndex, 1);
  EXPECT_EQ(zebra->pool[0]->voices().size(), 2U);
  EXPECT_EQ(zebra->pool[0]->transform().position().x, 6.0F);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(zebra->pool[i]->voices().size(), 1U);
  for (const auto& s : zebra->pool) {
    EXPECT_GE(s->pitch, 0.97F);
    EXPECT_LE(s->pitch, 1.03F);
  }
}

TEST_F(CurbFeedback, ASecondManagerOfEitherKindDestroysItself) {
  auto& z2 = SceneObject::Create("ZebraSFXManager2").Add<ZebraSFXManager>();
  auto& v2 = SceneObject::Create("VibrationManager2").Add<VibrationManager>();
  Frames(1);
  // The first manager keeps the shared instance; the later one has to give way, or two would
  // answer the same car events.
  EXPECT_EQ(ZebraSFXManager::Instance.get(), zebra);
  EXPECT_EQ(VibrationManager::Instance.get(), vibration);
  (void)z2;
  (void)v2;
  EXPECT_EQ(engine::FindInScene<ZebraSFXManager>(true), zebra);
}

TEST_F(CurbFeedback, TheCurbPulseRunsWhileAnyWheelIsOnTheCurb) {
  // Four wheels onto the curb one after the other: one pulse loop.
  for (int wheel = 0; wheel < 4; ++wheel) vibration->RegisterZebraContact(7, true);
  // Contacts are counted per car. The first wheel starts the loop, and the other three raise the
  // count to 4 without a further pulse.
  EXPECT_EQ(Vibrations(), 2U) << "the contact's own and the loop's first, in the same frame";
  EXPECT_EQ(vibration->runningZebraLoops(), 1U);
  Frames(15);  // just past 0.14 s
  EXPECT_EQ(Vibrations(), 3U);
  // Three of the four contacts end, which leaves a count of 1 and keeps the loop alive. Only the
  // last release stops it and drops the car's entry.
  for (int wheel = 0; wheel < 3; ++wheel) vibration->RegisterZebraContact(7, false);
  Frames(15);
  EXPECT_EQ(Vibrations(), 4U) << "one wheel is still on it";
  vibration->RegisterZebraContact(7, false);
  EXPECT_EQ(vibration->runningZebraLoops(), 0U);
  EXPECT_FALSE(vibration->zebraContactCounts.contains(7));
  // Half a second would hold three more intervals of 0.14 s if the loop were still running.
  Frames(50);
  EXPECT_EQ(Vibrations(), 4U);
}

TEST_F(CurbFeedback, TheCurbPulseKeepsItsRhythmWhenTheGameSlowsDown) {
  engine::Time::setScale(0.25F);
  vibration->RegisterZebraContact(7, true);
  // At a quarter of the speed this is only 0.075 s of game time, less than one interval, so a loop
  // on game time would still be at 2 pulses.
  Frames(30);  // 0.3 real seconds: two intervals, whatever the game time
  EXPECT_EQ(Vibrations(), 4U);
  engine::Time::setScale(1);
}

TEST_F(CurbFeedback, ClearingACarForgetsItsCurbState) {
  vibration->RegisterZebraContact(7, true);
  vibration->RegisterZebraContact(8, true);
  // Drops the count and the loop of car 7 whatever the number of wheels still registered, and
  // leaves car 8 alone.
  vibration->ClearZebraStateForCar(7);
  EXPECT_EQ(vibration->runningZebraLoops(), 1U);
  EXPECT_FALSE(vibration->zebraContactCounts.contains(7));
  EXPECT_TRUE(vibration->zebraContactCounts.contains(8));
}

TEST_F(CurbFeedback, GearPulsesRespectTheirCooldown) {
  // The car controller's two gear calls use a 0.2 s cooldown; 0 or less
  // takes the manager's default of 0.12 s.
  struct Case {
    const char* what;
    float cooldown;
    double gap;
    std::size_t pulses;
  };
  // The first pulse of a pair passes, so a count of 1 means the second was refused. 0.13 s is
  // enough for the default of 0.12 but would not be for the gear calls' 0.2.
  const Case cases[] = {{"same frame", 0.2F, 0.0, 1},
                        {"closer than 0.2 s", 0.2F, 0.15, 1},
                        {"0.2 s apart", 0.2F, 0.21, 2},
                        {"default cooldown, close", 0.0F, 0.1, 1},
                        {"default cooldown, apart", -1.0F, 0.13, 2}};
  int car = 100;
  for (const Case& c : cases) {
    const std::size_t before = Vibrations();
    // A fresh car number for each case keeps the last pulse of the case before from holding this
    // one back.
    vibration->PulseForCar(++car, 0.08F, 0.23F, 0.4F, c.cooldown);
    const double start = engine::Time::now();
    while (engine::Time::now() - start < c.gap - 1e-6) Frames(1);
    vibration->PulseForCar(car, 0.07F, 0.2F, 0.35F, c.cooldown);
    EXPECT_EQ(Vibrations() - before, c.pulses) << c.what;
  }
}

TEST_F(CurbFeedback, TheCarsEventsReachTheManager) {
  auto& car = SceneObject::Create("car").Add<DRV_CarControllerV3>();
  // A manual shift: the request and the gear change in one step give one pulse.
  DRV_CarControllerV3::GearRequested.Raise(car, 1);
  // Both events use the same cooldown of the same car, so the second, raised in the same frame, is
  // swallowed.
  DRV_CarControllerV3::GearChangeStarted.Raise(car);
  EXPECT_EQ(Vibrations(), 1U);
  // The nitrous vibrates on every step it fires, and not otherwise.
  for (bool firing : {true, true, false, true, false, false}) DRV_CarControllerV3::NitrousStep.Raise(car, firing);
  // Three of the six steps fire, which adds 3 to the gear pulse. They come in one frame, so no
  // cooldown applies to them.
  EXPECT_EQ(Vibrations(), 4U);
  // Pulse times are kept under the id of the car's scene object.
  EXPECT_TRUE(vibration->pulseLastTime.contains(car.sceneObject().objectId()));
}

TEST_F(CurbFeedback, VibrationOffSilencesEveryPulse) {
  vibration->RegisterZebraContact(7, true);
  ASSERT_EQ(vibration->runningZebraLoops(), 1U);
  const std::size_t before = Vibrations();
  // The settings screen stores the choice and has the manager read it again.
  auto& demo = SceneObject::Create("DRV_Demo").Add<DRV_Demo>();
  // The argument is the stored choice and not a yes or no: 0 switches vibration on and 1 switches
  // it off.
  demo.SetVibration(1);
  EXPECT_FALSE(vibration->enableVibration);
  EXPECT_EQ(vibration->runningZebraLoops(), 0U) << "the running curb pulse stops at once";
  EXPECT_EQ(vibration->zebraContactCounts.at(7), 1) << "the contact itself is remembered";

  auto& car = SceneObject::Create("car").Add<DRV_CarControllerV3>();
  vibration->RegisterZebraContact(8, true);
  vibration->PulseForCar(9, 0.08F, 0.2F, 0.4F, 0.2F);
  DRV_CarControllerV3::GearChangeStarted.Raise(car);
  DRV_CarControllerV3::NitrousStep.Raise(car, true);
  // 0.6 s covers four curb intervals, so a loop started for car 8 while vibration is off would
  // show up.
  Frames(60);
  EXPECT_EQ(Vibrations(), before);

  demo.SetVibration(0);
  DRV_CarControllerV3::NitrousStep.Raise(car, true);
  // The one new pulse is the nitrous step's; switching back on gives none by itself.
  EXPECT_EQ(Vibrations(), before + 1);
}

TEST_F(CurbFeedback, TheStoredChoiceIsReadWhenTheManagerWakes) {
  // The old manager has to be gone first, or the new one would count as a second and destroy
  // itself.
  engine::Destroy(vibration->sceneObject());
  Frames(1);
  // Set before the new manager exists, since it reads the choice on waking. 2 means off as well.
  prefs().SetInt("vibration", 2);
  auto& fresh = SceneObject::Create("VibrationManager").Add<VibrationManager>();
  Frames(1);
  EXPECT_EQ(VibrationManager::Instance.get(), &fresh);
  EXPECT_FALSE(fresh.enableVibration);
}

// ---- a real car over a real curb

class CurbDriving : public CurbFeedback {
 protected:
  CurbDriving() {
    catalogue = CarCatalogue::LoadDefault();
    Ground("asphalt", {0, 0, 400}, {40, 0, 1000}, GroundTable::kAsphalt, 0);
    // A curb under the car's left wheels, 20 m long, from z = 20.
    Ground("curb", {-0.4F, 0, 30}, {0.8F, 0, 20}, GroundTable::kCurb, 0.02F).setTag("ZebraCrossing");
  }

  // Lays a flat box whose material, taken from the ground table, decides what the wheels feel. The
  // height comes from its own parameter and at.y is ignored. The object is returned so that the
  // caller can tag it, as the curb needs.
  SceneObject& Ground(const std::string& name, Vector3 at, Vector3 size, int entry, float height) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition({at.x, height, at.z});
    engine::BoxCollider& box = o.Add<engine::BoxCollider>();
    box.setSize(size);
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(entry));
    return o;
  }

  // Writes the controls anew before each 0.02 s frame, so they hold for the whole drive.
  void Drive(const DRV_Inputs& controls, float seconds) {
    for (float t = 0; t < seconds; t += 0.02F) {
      InputMixer::current().Write(InputSource::Script, controls);
      engine.RunFrames(1, 0.02);
    }
  }

  CarCatalogue catalogue;
};

TEST_F(CurbDriving, ACarOnTheCurbRattlesAndPulsesUntilItLeaves) {
  DRV_CarControllerV3& car =
      DRV_CarControllerV3::Create(*catalogue.Find("Gol"), {0, 0, 24}, engine::Quaternion::identity());
  // The car stands at z = 24, within the curb's 20 to 40, so the silence comes from its lack of
  // speed and not from a missed curb.
  Drive(DRV_Inputs{}, 1);
  EXPECT_EQ(Sounds(), 0U) << "standing on the curb is below the speed that counts";
  EXPECT_TRUE(vibration->zebraContactCounts.empty());

  std::vector<double> onCurb;
  Drive(DRV_Inputs{.throttleInput = 1}, 8);
  // The curb ends at z = 40. Past 60 the whole car is clear of it, which the checks for empty
  // contacts and for no more sounds rely on.
  ASSERT_GT(car.transform().position().z, 60.0F);
  const std::size_t sounds = Sounds();
  const std::size_t pulses = Vibrations();
  // The upper limit below comes to 45: 8 / 0.18 is 44.4, cut to 44, plus one for the first sound,
  // which waits for nothing.
  EXPECT_GE(sounds, 3U);
  // At most one sound per 0.18 s on the curb, and the car was on it for less than the 8 s.
  EXPECT_LE(sounds, static_cast<std::size_t>(8 / 0.18) + 1);
  EXPECT_GE(pulses, 3U);
  EXPECT_TRUE(vibration->zebraContactCounts.empty()) << "every wheel has left the curb";
  // Another second at speed on plain asphalt must add no sound.
  Drive(DRV_Inputs{.throttleInput = 1}, 1);
  EXPECT_EQ(Sounds(), sounds);
}

}  // namespace
