/*
 * Finds cameras by asking the current engine on each call, so no list is kept here.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : Engine::current().FindObjectsOfType<Camera>()) {
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = Engine::current().FindObjectsOfType<Camera>();
  // The sort is stable, so cameras of equal depth keep their lookup order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine
