// The customization screen's category panels.

#include <gtest/gtest.h>

#include <string>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "racing/PesonalizacaoScene.h"
#include "tests/LiveRef.h"

namespace {

// Panel 0 starts open and panel 2 is requested. The expected state is open, closed, open, because
// the call only opens its target and closes nothing.
TEST_F(RacingTest, CustomizationButtonOpensItsPanelAndLeavesTheOthers) {
  PesonalizacaoScene& screen = engine::SceneObject::Create("PesonalizacaoScene").Add<PesonalizacaoScene>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& panel = engine::SceneObject::Create("painel" + std::to_string(i));
    panel.setActive(i == 0);
    screen.painelPersonalizacao.emplace_back(&panel);
  }
  screen.btnPersonalizacao(2);
  EXPECT_TRUE(Live(screen.painelPersonalizacao[0]).isActiveSelf());
  EXPECT_FALSE(Live(screen.painelPersonalizacao[1]).isActiveSelf());
  EXPECT_TRUE(Live(screen.painelPersonalizacao[2]).isActiveSelf());

  engine::Log::Clear();
  // Tries one past the last panel and a negative index. Both must return without throwing or
  // opening a panel; the log search is satisfied by a message from either call.
  screen.btnPersonalizacao(3);
  screen.btnPersonalizacao(-1);
  EXPECT_TRUE(engine::Log::Contains("No customization panel", engine::LogLevel::Error));
  EXPECT_FALSE(Live(screen.painelPersonalizacao[1]).isActiveSelf());
}

}  // namespace
