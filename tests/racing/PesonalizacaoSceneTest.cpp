// The customization screen's category panels.

#include <gtest/gtest.h>

#include <string>

#include "RacingFixture.h"
#include "engine/GameObject.h"
#include "racing/PesonalizacaoScene.h"
#include "tests/LiveRef.h"

namespace {

TEST_F(RacingTest, CustomizationButtonOpensItsPanelAndLeavesTheOthers) {
  PesonalizacaoScene& screen = engine::GameObject::Create("PesonalizacaoScene").AddComponent<PesonalizacaoScene>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& panel = engine::GameObject::Create("painel" + std::to_string(i));
    // Panel 0 starts open and the other two closed. Opening panel 2 must therefore leave one open
    // and one closed neighbour as they were.
    panel.SetActive(i == 0);
    screen.painelPersonalizacao.emplace_back(&panel);
  }
  screen.btnPersonalizacao(2);
  EXPECT_TRUE(Live(screen.painelPersonalizacao[0]).activeSelf());
  EXPECT_FALSE(Live(screen.painelPersonalizacao[1]).activeSelf());
  EXPECT_TRUE(Live(screen.painelPersonalizacao[2]).activeSelf());

  // Cleared so that the error found below can only come from the two calls that follow.
  engine::Log::Clear();
  // With three panels, 3 is the first index past the end and -1 the first below the start.
  screen.btnPersonalizacao(3);
  screen.btnPersonalizacao(-1);
  EXPECT_TRUE(engine::Log::Contains("No customization panel", engine::LogLevel::Error));
  EXPECT_FALSE(Live(screen.painelPersonalizacao[1]).activeSelf());
}

}  // namespace
