/*
 * Keeps one toggle button and its label in step with isShowingMyPosition, which tells what the
 * next press loads, not what is on screen: true asks for the places around the player.
 */
#include "online/RankingTimeUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/NuvemManager.h"
#include "services/Localization.h"

void RankingTimeUI::Wake() { ApplyState(); }

void RankingTimeUI::Shown() {
  isShowingMyPosition = true;
  ApplyState();
}

void RankingTimeUI::ApplyState() {
  if (btnTopTxt) {
    btnTopTxt->text = isShowingMyPosition ? services::Localization::Instance().Get("MINHA POSIÇÃO") : kTopText;
  }
  if (btnTop10) btnTop10->colors.normalColor = isShowingMyPosition ? corEmpty : corWhite;
}

void RankingTimeUI::SetLeaderboard(const std::string& novoNome) {
  nomeLeaderboard = novoNome;
  isShowingMyPosition = true;
  ApplyState();
}

void RankingTimeUI::btnLeaderboard() {
  if (NuvemManager* manager = NuvemManager::Instance.get()) {
    if (isShowingMyPosition) {
      manager->GetLeaderboardAroundPlayer(nomeLeaderboard);
    } else {
      manager->GetLeaderboard(nomeLeaderboard);
    }
  }
  // Flipped after the request, so the label now offers the list that was not just asked for.
  isShowingMyPosition = !isShowingMyPosition;
  ApplyState();
}
