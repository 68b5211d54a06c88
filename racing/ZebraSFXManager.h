#pragma once
// The curbs' rattle: a short positional sound wherever a wheel runs over a
// curb at speed, from a small pool of audio sources used in turn (a sound
// still playing on one source goes on while the next plays), at most one per
// car per cooldown.
//
// One manager is live at a time: the first to wake registers as Instance,
// makes its pool and listens to the kit's wheels; a later one destroys its
// own object.

#include <map>
#include <random>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

class ZebraSFXManager : public engine::Component {
 public:
  static constexpr const char* kSourceNamePrefix = "ZebraAudioSrc_";
  static constexpr double kNeverPlayed = -999;

  static inline engine::Ref<ZebraSFXManager> Instance;  // NOLINT(readability-identifier-naming)

  engine::Ref<engine::AudioClip> zebraClip;
  int audioSourcePoolSize = 6;
  float defaultVolume = 1.0F;
  float defaultCooldownPerCar = 0.18F;
  float spatialBlend = 1.0F;
  float minDistance = 1;
  float maxDistance = 50;

  std::vector<engine::Ref<engine::AudioSource>> pool;
  int poolIndex = 0;
  std::map<int, double> lastPlayTime;

  // A curb sound at `position` for a car; a negative volume or cooldown
  // takes the defaults. Nothing without a clip, or within the car's cooldown.
  void PlayZebraAtPoint(engine::Vector3 position, int carInstanceID, float volume, float cooldown,
                        engine::AudioClip* clipOverride = nullptr);
  void PlayZebraWithClip(engine::Vector3 position, engine::AudioClip* clip, int carInstanceID, float volume,
                         float cooldown);

  void Wake() override;
  void Teardown() override;

 private:
  engine::EventToken stepToken_;
  std::minstd_rand pitchRandom_{0x5eb7a};
};
