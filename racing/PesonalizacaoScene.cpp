/*
 * Opens a customization panel by index, checking the index before the list is read.
 */
#include "racing/PesonalizacaoScene.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"

void PesonalizacaoScene::btnPersonalizacao(int i) {
  engine::SceneObject* panel = nullptr;
  if (i >= 0 && static_cast<std::size_t>(i) < painelPersonalizacao.size()) {
    panel = painelPersonalizacao[static_cast<std::size_t>(i)].get();
  }
  // Reached by an out-of-range index and by an empty slot alike.
  if (panel == nullptr) {
    engine::Log::Error("[PesonalizacaoScene] No customization panel " + std::to_string(i), this);
    return;
  }
  panel->setActive(true);
}
