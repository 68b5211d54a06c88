/*
 * Forwards volume and pause to the current engine's AudioSystem, which holds that state, so both
 * work even in a scene without a listener component.
 */
#include "engine/AudioListener.h"

#include "engine/AudioSystem.h"
#include "engine/Engine.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::current().volume(); }
void AudioListener::setVolume(float volume) { AudioSystem::current().setVolume(volume); }
bool AudioListener::pause() { return AudioSystem::current().paused(); }
void AudioListener::setPause(bool paused) { AudioSystem::current().setPaused(paused); }

AudioListener* AudioListener::active() { return Engine::current().FindInScene<AudioListener>(); }

}  // namespace engine
