/*
 * Finds the scene's cameras through the current engine, searching anew on each call, so changes to
 * tags, depth or enabled state show at once.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Camera* Camera::primary() {
  for (Camera* c : Engine::current().FindAllInScene<Camera>()) {
    if (c->sceneObject().hasTag(kPrimaryTag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> cameras = Engine::current().FindAllInScene<Camera>();
  // The stable sort keeps cameras of equal depth in the order the engine returned them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine
