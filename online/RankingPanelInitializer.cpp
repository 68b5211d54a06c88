/*
 * Finds the panel's RankingUI at wake, or again on show if missing, and hands it its own
 * baseBoardName.
 */
#include "online/RankingPanelInitializer.h"

#include "engine/SceneObject.h"
#include "online/RankingUI.h"

void RankingPanelInitializer::Wake() { rankingUI = sceneObject().Find<RankingUI>(); }

void RankingPanelInitializer::Shown() {
  if (!rankingUI) rankingUI = sceneObject().Find<RankingUI>();
  if (RankingUI* ui = rankingUI.get()) ui->ConfigurarBotoes(ui->baseBoardName);
}
