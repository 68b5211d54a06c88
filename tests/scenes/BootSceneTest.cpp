// The boot scene: its loading screen opens the menu at once.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "racing/LoadingScreenBarSystem.h"
#include "scenes/BootScene.h"
#include "tests/LiveRef.h"

namespace {

TEST(BootScene, ItsLoaderShowsAndOpensBuildIndexOne) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  // The real boot scene takes slot 0 and a stand-alone marker scene slot 1, so the test needs
  // nothing from the full menu.
  engine.SetBuildList({{.name = BootScene::kName, .build = &BootScene::Build},
                       {.name = "Menu", .build = [] { engine::GameObject::Create("MenuMarker"); }}});
  engine.LoadSceneNow(0);
  // The load is immediate, so the loader can be found and its flag read before any frame has run.
  LoadingScreenBarSystem& loader = Live(engine::FindObjectOfType<LoadingScreenBarSystem>());
  EXPECT_TRUE(loader.inicial);
  engine.RunFrames(1);
  EXPECT_TRUE(Live(loader.tela).activeInHierarchy());
  EXPECT_TRUE(Live(loader.UILoadingCenas).activeInHierarchy());
  EXPECT_FALSE(Live(loader.loadingTextLogin).activeInHierarchy());
  // Loading may take several frames. The loop ends as soon as the scene changes, and the limit of
  // ten keeps a stuck loader from hanging the test.
  for (int i = 0; i < 10 && engine.activeScene().buildIndex == 0; ++i) engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().buildIndex, 1);
  EXPECT_NE(engine::GameObject::Find("MenuMarker"), nullptr);
}

}  // namespace
