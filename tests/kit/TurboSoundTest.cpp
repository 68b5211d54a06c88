// The turbo's sounds on a real car: the whistle follows the boost, and lifting
// the throttle at high boost fires the blow-off valve with the clip the
// player's "turbo2" part chooses.

#include <gtest/gtest.h>

#include <string>

#include "content/CarCatalogue.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "kit/TurboSound.h"

namespace {

class TurboSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CarCatalogue catalogue = CarCatalogue::LoadDefault();
    ASSERT_FALSE(catalogue.empty());
    engine::SceneObject& road = engine::SceneObject::Create("asphalt");
    road.transform().setPosition({0, 0, 400});
    engine::BoxCollider& box = road.Add<engine::BoxCollider>();
    box.setSize({40, 0, 1000});
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
    car = &DRV_CarControllerV3::Create(*catalogue.Find("Gol"), {}, engine::Quaternion::identity(), "Gol(Clone)");
    DRV::RegisterPlayerVehicle(*car);
    car->useTurbo = true;  // after registering, which loads the car's stored tuning
    sound = car->Find<TurboSound>();
    ASSERT_NE(sound, nullptr);
  }

  void Drive(float throttle, float seconds) {
    for (float t = 0; t < seconds; t += 0.02F) {
      InputMixer::current().Write(InputSource::Script, DRV_Inputs{.throttleInput = throttle});
      engine.RunFrames(1, 0.02);
    }
  }

  // Full throttle until the boost is high, then the throttle lifted: the
  // clip the blow-off played, or "" when it stayed silent.
  std::string LiftAtHighBoost() {
    for (int i = 0; i < 600 && car->turboBoost() < TurboSound::kBlowOffBoost + 2; ++i) Drive(1, 0.02F);
    EXPECT_GE(car->turboBoost(), TurboSound::kBlowOffBoost) << "the boost never built up";
    EXPECT_FALSE(sound->blowOff()->isPlaying()) << "no blow-off while the boost rises";
    Drive(0, 0.1F);
    const engine::AudioClip* clip = sound->blowOff()->clip.get();
    return sound->blowOff()->isPlaying() && clip != nullptr ? clip->name() : "";
  }

  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  DRV_CarControllerV3* car = nullptr;
  TurboSound* sound = nullptr;
};

TEST_F(TurboSoundTest, TheWhistleFollowsTheBoost) {
  EXPECT_EQ(sound->blowOff()->sceneObject().name(), "Espirro");
  Drive(1, 3);
  EXPECT_TRUE(sound->whistle()->isPlaying());
  EXPECT_FLOAT_EQ(sound->whistle()->volume, car->turboBoost() / TurboSound::kMaximumBoost);
}

TEST_F(TurboSoundTest, LiftingAtHighBoostBlowsOffWithTheClipOfTheTurboPart) {
  struct Case {
    int bought;
    int removed;
    const char* clip;
  };
  for (const Case c : {Case{0, 0, "turbo_blowoff1"}, Case{1, 0, "turbo_blowoff2"}, Case{1, 1, "turbo_blowoff1"}}) {
    engine.prefs().SetInt("Gol(Clone)turbo2", c.bought);
    engine.prefs().SetInt("Gol(Clone)turbo2desinstalado", c.removed);
    EXPECT_EQ(LiftAtHighBoost(), c.clip) << "bought " << c.bought << ", removed " << c.removed;
    Drive(0, 2);  // the valve falls quiet before the next case
  }
}

TEST_F(TurboSoundTest, ACarWithoutTurboMakesNoTurboSound) {
  car->useTurbo = false;
  Drive(1, 3);
  Drive(0, 0.5F);
  EXPECT_FALSE(sound->whistle()->isPlaying());
  EXPECT_FALSE(sound->blowOff()->isPlaying());
}

}  // namespace
