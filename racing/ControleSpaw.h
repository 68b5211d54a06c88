#pragma once
// The race scene's set-up: switches on the layout and the start grid chosen in
// the menu. The scene builds every layout and grid inactive; this activates
// one of each when it wakes, before the race starts.
//   start:  2 -> Spawner2, 1 -> Spawner1, anything else (3, 0, ...) -> Spawner3
//   layout: 3 -> TracadoC, 2 -> TracadoB, 1 -> TracadoA, anything else (0 on
//           single-layout circuits) -> none, the circuit's shared road only

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

class ControleSpaw : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> TracadoA;  // NOLINT(readability-identifier-naming): the scene's object names
  engine::Ref<engine::SceneObject> TracadoB;  // NOLINT(readability-identifier-naming)
  engine::Ref<engine::SceneObject> TracadoC;  // NOLINT(readability-identifier-naming)
  int intTracado = 0;
  engine::Ref<engine::SceneObject> Spawner1;  // NOLINT(readability-identifier-naming)
  engine::Ref<engine::SceneObject> Spawner2;  // NOLINT(readability-identifier-naming)
  engine::Ref<engine::SceneObject> Spawner3;  // NOLINT(readability-identifier-naming)
  int intSpawner = 0;

  void Wake() override;
};
