#pragma once
// Keeps car engines quiet in the menus: for `pollingDuration` seconds after
// it first becomes active, every 0.1 s, it switches off each enabled engine
// sound in the scene, on active objects or not. Cars shown in the garage are
// spawned over the first frames, so one pass at the start would miss them.
//
// An engine sound is a component whose class is named `engineSoundType`
// (namespaces aside), so the menu needs no link to the sound code.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

class MenuAudioManager : public engine::Component {
 public:
  static constexpr float kPassInterval = 0.1F;

  float pollingDuration = 5;
  std::string engineSoundType = "EngineSound";

  // One pass: the engine sounds switched off now.
  int DisableRonco();
  engine::Routine PollAndDisableRonco(float duration);

  // The class name of a component, without its namespaces.
  [[nodiscard]] static std::string TypeName(const engine::Component& component);

  void Begin() override;
};
