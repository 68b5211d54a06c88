#pragma once
// The loading screen: it opens a scene behind a progress bar (at boot the
// menu, from the track menu the chosen race), and doubles as the busy overlay
// of the account and cloud-save operations.
//
// The component sits on an object that stays active; showing the loader
// shows its visual root `tela`. A load holds the new scene back until the
// engine reports it ready (progress 0.9); then the bar jumps to full width and
// the scene is let in. Several loads may run at once; each drives the same bar.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingScreenBarSystem : public engine::Component {
 public:
  // Progress at which a held-back load is complete.
  static constexpr float kReadyProgress = 0.9F;
  // The bar's fixed height, as its y scale.
  static constexpr float kBarHeightScale = 0.9F;
  // The build index of the main menu, opened at boot.
  static constexpr int kMenuSceneIndex = 1;
  static constexpr const char* kVignetteChildName = "VignetteEfect";

  bool inicial = false;                   // the boot scene's loader: opens the menu as soon as it starts
  engine::Ref<engine::SceneObject> tela;  // the visual root
  engine::Ref<engine::SceneObject> bar;   // scaled horizontally by the progress
  engine::Ref<engine::Text> loadingText;  // optional percentage label
  bool backGroundImageAndLoop = false;
  float LoopTime = 1.0F;  // seconds each background image waits
  std::vector<engine::Ref<engine::SceneObject>> backgroundImages;
  float vignetteEfectVolue = 1.0F;           // alpha of the vignette overlay
  std::shared_ptr<engine::SceneLoad> async;  // the latest load
  engine::Ref<engine::Image> vignetteEfect;
  engine::Ref<engine::SceneObject> UILoadingCenas;    // the scene-loading visuals
  engine::Ref<engine::SceneObject> loadingTextLogin;  // the account operations' waiting visuals

  void Begin() override;

  // Shows the loader and loads the scene with this build index. A number
  // outside the build list is the engine's to refuse (it logs it).
  void loadingScreen(int sceneNo);
  // The same with the race scene the track menu stored under "idcena".
  void loadingScreenPreEscolhida();
  // The busy overlay of the account and cloud operations.
  void ShowLoadingScreen();
  void HideLoadingScreen();

  // The label for a bar scale: "%" and the percentage rounded to a whole
  // number, nothing after the "%" for 0 ("%", "%30", "%90").
  [[nodiscard]] static std::string PercentLabel(float barScale);

 private:
  engine::Routine LoadSceneRoutine(int sceneNo);
  engine::Routine SlideShow();
  void SetBarWidth(float width);
};
