/*
 * Begin starts a routine that repeats a scene-wide pass until its time is up; each pass compares
 * the bare class name of every enabled component with engineSoundType and disables the matches.
 */
#include "appearance/MenuAudioManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

std::string MenuAudioManager::TypeName(const engine::Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so its owner releases it with free; if it fails, the
  // mangled name is used instead.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

int MenuAudioManager::DisableRonco() {
  int silenced = 0;
  for (engine::Component* c : engine::FindAllInScene<engine::Component>(true)) {
    // Testing enabled first spares disabled components the name lookup and keeps those silenced by
    // an earlier pass out of the count.
    if (c->enabled() && TypeName(*c) == engineSoundType) {
      c->setEnabled(false);
      ++silenced;
    }
  }
  return silenced;
}

engine::Routine MenuAudioManager::PollAndDisableRonco(float duration) {
  // A duration of zero or less makes no pass at all.
  const float end = engine::Time::now() + duration;
  while (engine::Time::now() < end) {
    DisableRonco();
    co_await engine::Sleep{kPassInterval};
  }
}

void MenuAudioManager::Begin() { StartRoutine(PollAndDisableRonco(pollingDuration)); }
