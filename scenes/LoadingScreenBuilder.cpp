/*
 * Builds the canvas of the loading screen and hands its parts to a LoadingScreenBarSystem, which
 * sits on the canvas object. Everything visible hangs under `tela`, so switching that one object
 * shows or hides the whole screen. The loader stays outside `tela` and so remains active while the
 * screen is hidden. Panels are created from back to front: backgrounds, vignette, progress group,
 * waiting text, spinner.
 */
#include "scenes/LoadingScreenBuilder.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "racing/LoadingScreenBarSystem.h"
#include "racing/RotateBar.h"
#include "scenes/SceneUi.h"

namespace {

constexpr float kW = engine::Canvas::kWidth;
constexpr float kH = engine::Canvas::kHeight;
// The sprite names are numbered from 1, so a count of 3 needs loading_background_1 to
// loading_background_3.
constexpr int kBackgroundImages = 3;
constexpr float kBarX = 360;
constexpr float kBarY = 940;
constexpr float kBarWidth = 1200;
constexpr float kBarHeight = 24;

}  // namespace

LoadingScreenBarSystem& LoadingScreenBuilder::Build(bool inicial) {
  engine::Canvas& canvas = engine::Canvas::Create("LoadingScreen", kSortingOrder);
  engine::Transform& root = canvas.transform();
  LoadingScreenBarSystem& loader = canvas.sceneObject().Add<LoadingScreenBarSystem>();
  loader.inicial = inicial;
  loader.backGroundImageAndLoop = true;
  loader.LoopTime = 2.5F;
  loader.vignetteEfectVolue = 0.6F;

  engine::Image& tela = SceneUi::Panel("tela", root, {0, 0, kW, kH}, engine::Color::black());
  loader.tela = &tela.sceneObject();
  for (int i = 0; i < kBackgroundImages; ++i) {
    engine::Image& image = SceneUi::Panel("BackgroundImage" + std::to_string(i + 1), tela.transform(), {0, 0, kW, kH},
                                          engine::Color::white());
    image.sprite = "loading_background_" + std::to_string(i + 1);
    image.takesPointer = false;
    // Just the first image starts active; the loader gets all of them, in the order of their
    // numbers.
    image.sceneObject().setActive(i == 0);
    loader.backgroundImages.emplace_back(&image.sceneObject());
  }
  // The child's name comes from the loader's own constant, so the two cannot drift apart.
  engine::Image& vignette = SceneUi::Panel(LoadingScreenBarSystem::kVignetteChildName, tela.transform(), {0, 0, kW, kH},
                                           engine::Color::black());
  vignette.sprite = "vignette";
  vignette.takesPointer = false;

  engine::SceneObject& sceneVisuals = SceneUi::Group("UILoadingCenas", tela.transform(), {0, 0, kW, kH});
  loader.UILoadingCenas = &sceneVisuals;
  SceneUi::Panel("BarBackground", sceneVisuals.transform(), {kBarX, kBarY, kBarWidth, kBarHeight},
                 {0.2F, 0.2F, 0.2F, 1.0F});
  // The bar grows from its left edge.
  engine::UiRect& bar =
      engine::UiRect::Create("bar", &sceneVisuals.transform(), {kBarX, kBarY, kBarWidth, kBarHeight}, {0.0F, 0.5F});
  bar.sceneObject().Add<engine::Image>().color = SceneUi::kAccentColor;
  // A zero x scale makes the bar start empty. With the pivot on the left edge, a scale of 0.5
  // would cover 600 of the 1200 units, from 360 to 960.
  bar.transform().localScale = engine::Vector3{0.0F, LoadingScreenBarSystem::kBarHeightScale, 1.0F};
  loader.bar = &bar.sceneObject();
  loader.loadingText =
      &SceneUi::Label("loadingText", sceneVisuals.transform(), {kBarX, kBarY - 70, kBarWidth, 56}, "%", 40);

  engine::SceneObject& loginVisuals = SceneUi::Group("loadingTextLogin", tela.transform(), {0, 0, kW, kH});
  SceneUi::Label("Text", loginVisuals.transform(), {660, 600, 600, 60}, "...", 40);
  // Hidden on its own, so showing `tela` does not bring up the waiting text as well.
  loginVisuals.setActive(false);
  loader.loadingTextLogin = &loginVisuals;

  engine::Image& spinner = SceneUi::Panel("Spinner", tela.transform(), {1760, 920, 96, 96}, SceneUi::kAccentColor);
  spinner.sprite = "spinner";
  spinner.takesPointer = false;
  spinner.sceneObject().Add<RotateBar>().speed = 180.0F;

  // Hidden until a load or a busy wait shows it; the boot loader shows it at start.
  tela.sceneObject().setActive(false);
  return loader;
}
