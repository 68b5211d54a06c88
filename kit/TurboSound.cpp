/*
 * Wake finds the car controller and hangs two positional sources under this object: a whistle that
 * loops and a second source for single blow-offs. Each physics step reads the boost, tests for a
 * blow-off against the whistle volume left by the previous step, and then overwrites that volume.
 * The volume is the only memory of the earlier boost, so changing it elsewhere also changes when a
 * blow-off fires.
 */
#include "kit/TurboSound.h"

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "progress/SaveKeys.h"

namespace {

// A positional source on its own child of the car.
engine::AudioSource& SourceOn(engine::Transform& car, std::string_view name) {
  engine::SceneObject& object = engine::SceneObject::Create(std::string(name), &car);
  engine::AudioSource& source = object.Add<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1;
  return source;
}

}  // namespace

engine::AudioClip* TurboSound::Clip(std::string_view path, float seconds) {
  if (auto clip = engine::Assets::LoadShared<engine::AudioClip>(path)) return clip.get();
  // The kit's own clips, registered on first use; the name tells the front end
  // which sound to make.
  const std::string name(path.substr(path.rfind('/') + 1));
  return &engine::Assets::Create<engine::AudioClip>(std::string(path), "turbo_" + name, seconds);
}

void TurboSound::Wake() {
  car_ = Find<DRV_CarControllerV3>();
  engine::AudioSource& whistle = SourceOn(transform(), kWhistleObjectName);
  whistle.clip = Clip(kWhistleClip, 1.0F);
  whistle.loop = true;
  whistle.volume = 0;
  whistle_ = &whistle;
  blowOff_ = &SourceOn(transform(), kBlowOffObjectName);
}

// Part keys begin with the name of the player's car object. A part counts as installed when its
// own key is non-zero and the same key with the uninstalled suffix is zero; missing keys read as
// 0, which selects the first clip.
engine::AudioClip* TurboSound::BlowOffClip() {
  std::size_t index = 0;
  if (const DRV_CarControllerV3* player = DRV_SceneManager::Instance().player()) {
    const engine::Prefs& prefs = engine::Engine::current().prefs();
    const std::string& name = player->sceneObject().name();
    const std::string part = name + std::string(kSecondClipPart);
    const bool installed =
        prefs.GetInt(part, 0) != 0 && prefs.GetInt(part + std::string(SaveKeys::kDesinstaladoSuffix), 0) == 0;
    if (installed) index = 1;
  }
  return Clip(kBlowOffClips[index], 0.6F);
}

void TurboSound::PhysicsStep() {
  DRV_CarControllerV3* car = car_.get();
  engine::AudioSource* whistle = whistle_.get();
  engine::AudioSource* blowOff = blowOff_.get();
  if (car == nullptr || whistle == nullptr || blowOff == nullptr) return;
  if (!car->useTurbo) {
    if (whistle->isPlaying()) whistle->Stop();
    return;
  }
  // With a volume of 0.9 left by a boost of 27, a boost of 26 passes both tests (26 >= 25 and 26 <
  // 27); a drop straight to 24 does not.
  const float boost = car->turboBoost();
  // Judged against the loudness of the step before: it is the old boost.
  if (boost >= kBlowOffBoost && boost < kMaximumBoost * whistle->volume && !blowOff->isPlaying()) {
    blowOff->clip = BlowOffClip();
    blowOff->Play();
  }
  whistle->volume = boost / kMaximumBoost;
  if (boost > 0 && !whistle->isPlaying()) whistle->Play();
}
