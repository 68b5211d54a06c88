/*
 * Makes the leaderboard panel with its title and close button and lets RankingPanelBuilder fill
 * the rest; the panel and the resulting RankingUI are both stored in the context, so the track
 * menu's ranking buttons can open one and set the other.
 */
#include "scenes/menu/LeaderboardPanel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "online/RankingUI.h"
#include "scenes/RankingPanelBuilder.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/AccountPanel.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

void LeaderboardPanel::Build(MenuContext& context) {
  engine::SceneObject& panel = SectionPanel::Make(context, "pnlLeaderboard");
  context.leaderboardPanel = panel;
  SceneUi::Label("nomeLeaderboard", panel.transform(), {20, 10, 800, 80}, "RANKING", 44,
                 engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharLeaderboard",
                               SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
  context.ranking = RankingPanelBuilder::Fill(panel, AccountPanel::Manager(context));
}
