/*
 * Drives scene loads and the waiting overlay as coroutines that advance over frames. Begin and the
 * two public load calls end up in LoadSceneRoutine, which polls its load once a frame and passes
 * the progress to the bar and label. The slide show runs beside it as a routine of its own.
 * ShowLoadingScreen and HideLoadingScreen start no routine; they only switch visuals under the
 * same root.
 */
#include "racing/LoadingScreenBarSystem.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* found = object.get()) found->setActive(active);
}

// Depth first, hidden objects included: the vignette may start hidden.
engine::SceneObject* FindDescendant(const engine::Transform& root, std::string_view name) {
  // A child is tested before its own children, and its whole branch before the next sibling; the
  // root itself is not tested.
  for (engine::Transform* child : root.children()) {
    if (child->sceneObject().name() == name) return &child->sceneObject();
    if (engine::SceneObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void LoadingScreenBarSystem::Begin() {
  if (inicial) {
    setActive(tela, true);
    StartRoutine(LoadSceneRoutine(kMenuSceneIndex));
  }
  if (engine::SceneObject* vignette = FindDescendant(transform(), kVignetteChildName)) {
    engine::Image* image = vignette->Find<engine::Image>();
    vignetteEfect = image;
    if (image != nullptr) image->color.a = vignetteEfectVolue;
  }
  if (backGroundImageAndLoop) StartRoutine(SlideShow());
}

void LoadingScreenBarSystem::loadingScreen(int sceneNo) {
  setActive(tela, true);
  StartRoutine(LoadSceneRoutine(sceneNo));
}

void LoadingScreenBarSystem::loadingScreenPreEscolhida() {
  loadingScreen(engine::Engine::current().prefs().GetInt(SaveKeys::kIdCena, 0));
}

void LoadingScreenBarSystem::ShowLoadingScreen() {
  setActive(tela, true);
  setActive(UILoadingCenas, false);
  setActive(loadingTextLogin, true);
}

void LoadingScreenBarSystem::HideLoadingScreen() {
  setActive(loadingTextLogin, false);
  // Restored because loadingScreen activates only the root and relies on these visuals being on
  // already.
  setActive(UILoadingCenas, true);
  setActive(tela, false);
}

std::string LoadingScreenBarSystem::PercentLabel(float barScale) {
  // Halves round away from zero, and 0 prints no digit at all.
  const long percent = std::lround(barScale * 100.0F);
  return percent == 0 ? std::string("%") : "%" + std::to_string(percent);
}

engine::Routine LoadingScreenBarSystem::LoadSceneRoutine(int sceneNo) {
  std::shared_ptr<engine::SceneLoad> operation = engine::Scenes::BeginLoad(sceneNo);
  if (!operation) co_return;
  operation->activationAllowed = false;
  async = operation;
  // Polls its own handle, not `async`, which a later load may have replaced.
  while (!operation->isDone()) {
    const float progress = operation->progress();
    SetBarWidth(progress);
    // The label follows the bar before it jumps, so it never passes 90.
    if (engine::Text* label = loadingText.get()) label->text = PercentLabel(progress);
    if (progress >= kReadyProgress) {
      SetBarWidth(1.0F);
      operation->activationAllowed = true;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine LoadingScreenBarSystem::SlideShow() {
  // Leaves the scene's initial picture up for one interval before the first switch.
  co_await engine::Sleep{LoopTime};
  for (std::size_t next = 0; next < backgroundImages.size(); ++next) {
    for (const auto& image : backgroundImages) setActive(image, false);
    setActive(backgroundImages[next], true);
    co_await engine::Sleep{LoopTime};
  }
}

void LoadingScreenBarSystem::SetBarWidth(float width) {
  if (engine::SceneObject* shown = bar.get())
    shown->transform().localScale = engine::Vector3{width, kBarHeightScale, 1.0F};
}
