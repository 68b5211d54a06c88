/*
 * Answers the wheels' curb steps with a clip played from a ring of child audio sources. Wake
 * builds the pool before it subscribes, so a step finds sources ready. Each request passes the
 * clip and cooldown checks in PlayZebraAtPoint, then takes the source at poolIndex and moves the
 * index on.
 */
#include "racing/ZebraSFXManager.h"

#include <algorithm>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"

namespace {

// Each curb sound is pitched a little apart, so a row of them does not drone.
constexpr float kPitchSpread = 0.03F;

}  // namespace

void ZebraSFXManager::PlayZebraAtPoint(engine::Vector3 position, int carInstanceID, float volume, float cooldown,
                                       engine::AudioClip* clipOverride) {
  engine::AudioClip* clip = clipOverride != nullptr ? clipOverride : zebraClip.get();
  if (clip == nullptr || pool.empty()) return;
  // Zero is a real value for both settings: volume 0 is silent and cooldown 0 never blocks.
  // Negative values alone mean the default.
  if (volume < 0) volume = defaultVolume;
  if (cooldown < 0) cooldown = defaultCooldownPerCar;

  const double now = engine::Time::now();
  const auto found = lastPlayTime.find(carInstanceID);
  const double last = found != lastPlayTime.end() ? found->second : kNeverPlayed;
  if (now - last < cooldown) return;
  // Stamped only once the request has passed, so refused steps do not prolong the cooldown and a
  // long curb keeps rattling.
  lastPlayTime[carInstanceID] = now;

  engine::AudioSource* source = pool[static_cast<std::size_t>(poolIndex)].get();
  // Wraps at the pool's real size: with six sources, index 5 is followed by 0. The index moves
  // before the null check, so a lost source costs one sound and the next call tries its neighbour.
  poolIndex = (poolIndex + 1) % static_cast<int>(pool.size());
  if (source == nullptr) return;
  source->transform().setPosition(position);
  source->volume = std::clamp(volume, 0.0F, 1.0F);
  // Gives a pitch between 0.97 and 1.03.
  source->pitch = 1.0F + std::uniform_real_distribution<float>(-kPitchSpread, kPitchSpread)(pitchRandom_);
  source->PlayOnce(clip);
}

void ZebraSFXManager::PlayZebraWithClip(engine::Vector3 position, engine::AudioClip* clip, int carInstanceID,
                                        float volume, float cooldown) {
  PlayZebraAtPoint(position, carInstanceID, volume, cooldown, clip);
}

void ZebraSFXManager::Wake() {
  const ZebraSFXManager* live = Instance.get();
  if (live != nullptr && live != this && !live->sceneObject().markedForDestroy()) {
    engine::Destroy(sceneObject());
    return;
  }
  Instance = this;
  // A size of zero or less still makes one source, which keeps the pool usable.
  const int size = std::max(1, audioSourcePoolSize);
  pool.clear();
  for (int i = 0; i < size; ++i) {
    // Parented to this object, so the sources belong to the manager's part of the scene.
    engine::SceneObject& child = engine::SceneObject::Create(kSourceNamePrefix + std::to_string(i), &transform());
    engine::AudioSource& source = child.Add<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = spatialBlend;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.rolloffMode = engine::AudioRolloffMode::Logarithmic;
    pool.emplace_back(source);
  }
  stepToken_ = DRV_WheelCollider::ZebraStep.Add([this](DRV_WheelCollider& wheel, engine::Vector3 point) {
    const DRV_CarControllerV3* car = wheel.carController();
    // ZebraStep is shared by all engines, so wheels without a car or from another engine are
    // ignored.
    if (car == nullptr || &car->sceneObject().engine() != &sceneObject().engine()) return;
    PlayZebraAtPoint(point, car->sceneObject().objectId(), 1.0F, wheel.zebraCooldownPerCar);
  });
}

// The handler captures this, so it must be removed before the manager goes.
void ZebraSFXManager::Teardown() {
  DRV_WheelCollider::ZebraStep.Remove(stepToken_);
  stepToken_ = {};
}
