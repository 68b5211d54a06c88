#pragma once
// The ear of the scene and the master controls of all sound. The component
// marks where the player hears from (the front end places spatial sounds
// relative to it); the class-wide volume and pause act on every source:
// while paused no source advances, so nothing ends or loops.

#include "engine/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  // 0..1, applied on top of every source's own volume.
  [[nodiscard]] static float volume();
  static void setVolume(float volume);
  [[nodiscard]] static bool pause();
  static void setPause(bool paused);

  // The active, enabled listener of the scene, or nullptr.
  [[nodiscard]] static AudioListener* active();
};

}  // namespace engine
