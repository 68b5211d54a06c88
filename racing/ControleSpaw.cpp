/*
 * Reads the stored start and layout once, on waking, and activates the matching scene objects. It
 * never deactivates one, so it relies on them all being inactive beforehand.
 */
#include "racing/ControleSpaw.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"

namespace {

void Activate(const engine::Ref<engine::SceneObject>& object) {
  if (object) object->setActive(true);
}

}  // namespace

void ControleSpaw::Wake() {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  // A missing key reads as 0, which selects Spawner3 and no layout.
  intSpawner = prefs.GetInt(SaveKeys::kIdSpaw, 0);
  intTracado = prefs.GetInt(SaveKeys::kIdTracado, 0);

  if (intSpawner == 2) {
    Activate(Spawner2);
  } else if (intSpawner == 1) {
    Activate(Spawner1);
  } else {
    Activate(Spawner3);
  }

  if (intTracado == 3) {
    Activate(TracadoC);
  } else if (intTracado == 2) {
    Activate(TracadoB);
  } else if (intTracado == 1) {
    Activate(TracadoA);
  }
}
