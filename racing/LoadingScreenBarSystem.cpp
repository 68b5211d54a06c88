/*
 * Runs scene loads and the busy overlay on the same visual root. Both loadingScreen and the boot
 * path in Start show tela and start LoadSceneRoutine, which polls its operation once a frame and
 * drives the bar and label until the scene is let in. ShowLoadingScreen swaps UILoadingCenas for
 * loadingTextLogin, and HideLoadingScreen must follow to swap them back, since starting a load
 * shows only tela.
 */
#include "racing/LoadingScreenBarSystem.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "racing/RaceIds.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* found = object.get()) found->SetActive(active);
}

// Depth first, hidden objects included: the vignette may start hidden.
engine::GameObject* FindDescendant(const engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void LoadingScreenBarSystem::Start() {
  if (inicial) {
    SetActive(tela, true);
    StartCoroutine(LoadSceneRoutine(kMenuSceneIndex));
  }
  if (engine::GameObject* vignette = FindDescendant(transform(), kVignetteChildName)) {
    engine::Image* image = vignette->GetComponent<engine::Image>();
    vignetteEfect = image;
    if (image != nullptr) image->color.a = vignetteEfectVolue;
  }
  if (backGroundImageAndLoop) StartCoroutine(SlideShow());
}

void LoadingScreenBarSystem::loadingScreen(int sceneNo) {
  SetActive(tela, true);
  StartCoroutine(LoadSceneRoutine(sceneNo));
}

// With no stored choice the default is 0, so the scene with build index 0 is requested.
void LoadingScreenBarSystem::loadingScreenPreEscolhida() {
  loadingScreen(engine::Engine::current().prefs().GetInt(RaceIds::kIdCena, 0));
}

void LoadingScreenBarSystem::ShowLoadingScreen() {
  SetActive(tela, true);
  SetActive(UILoadingCenas, false);
  SetActive(loadingTextLogin, true);
}

void LoadingScreenBarSystem::HideLoadingScreen() {
  SetActive(loadingTextLogin, false);
  SetActive(UILoadingCenas, true);
  SetActive(tela, false);
}

// For example, 0.004 gives 0.4, rounds to 0 and prints a bare "%", while 0.006 rounds to 1 and
// prints "%1".
std::string LoadingScreenBarSystem::PercentLabel(float barScale) {
  // Halves round away from zero, and 0 prints no digit at all.
  const long percent = std::lround(barScale * 100.0F);
  return percent == 0 ? std::string("%") : "%" + std::to_string(percent);
}

engine::Routine LoadingScreenBarSystem::LoadSceneRoutine(int sceneNo) {
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneNo);
  if (!operation) co_return;
  operation->allowSceneActivation = false;
  // The routine polls through its own pointer because a later load overwrites async while this one
  // may still be running.
  async = operation;
  while (!operation->isDone()) {
    const float progress = operation->progress();
    SetBarWidth(progress);
    // The label follows the bar before it jumps, so it never passes 90.
    if (engine::Text* label = loadingText.get()) label->text = PercentLabel(progress);
    if (progress >= kReadyProgress) {
      SetBarWidth(1.0F);
      // Activation was held back before the loop; this releases the scene, and polling goes on
      // until isDone.
      operation->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine LoadingScreenBarSystem::SlideShow() {
  co_await engine::WaitForSeconds{LoopTime};
  for (std::size_t next = 0; next < backgroundImages.size(); ++next) {
    // Hiding them all first leaves one image visible, whichever was showing before. After the last
    // entry the routine ends and that image stays.
    for (const auto& image : backgroundImages) SetActive(image, false);
    SetActive(backgroundImages[next], true);
    co_await engine::WaitForSeconds{LoopTime};
  }
}

void LoadingScreenBarSystem::SetBarWidth(float width) {
  if (engine::GameObject* shown = bar.get())
    shown->transform().localScale = engine::Vector3{width, kBarHeightScale, 1.0F};
}
