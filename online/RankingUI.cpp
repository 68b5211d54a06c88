/*
 * Links a panel's tab buttons to the boards of one base name and loads the one chosen.
 * ConfigurarBotoes rewires the tabs, resets the toggle and asks for the overall board. A click
 * then goes through OnBotaoSelecionado, which disables the clicked tab, resets the toggle and
 * calls GetRanking.
 */
#include "online/RankingUI.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "online/NuvemManager.h"
#include "online/RankingTimeUI.h"

void RankingUI::BuildButtons() {
  if (!botoes.empty()) return;
  // The order must match kSuffixes, which is read by the same index; an unset button still keeps
  // its slot.
  botoes = {btnGeral, btnClasseD, btnClasseC, btnClasseB, btnClasseA, btnClasseS};
}

void RankingUI::Wake() { BuildButtons(); }

void RankingUI::Shown() {
  if (baseBoardName.empty()) {
    engine::Log::Warning("RankingUI: baseBoardName não definido em " + sceneObject().name(), this);
    return;
  }
  ConfigurarBotoes(baseBoardName);
}

void RankingUI::ConfigurarBotoes(const std::string& baseBoard) {
  boardAtualBase = baseBoard;
  BuildButtons();
  for (const engine::Ref<engine::Button>& b : botoes) {
    // Without this, a second ConfigurarBotoes call would leave the old handlers in place and one
    // click would load two boards.
    if (b) b->onClick.DisconnectAll();
  }
  AtualizarInteratividade(btnGeral.get());
  static constexpr const char* kSuffixes[] = {"", "ClasseD", "ClasseC", "ClasseB", "ClasseA", "ClasseS"};
  engine::Ref<RankingUI> self(*this);
  for (std::size_t i = 0; i < botoes.size(); ++i) {
    engine::Button* button = botoes[i].get();
    if (button == nullptr) continue;
    // For the base "Pista1" and i = 2 the tab loads "Pista1ClasseC".
    const std::string name = boardAtualBase + kSuffixes[i];
    engine::Ref<engine::Button> tab(button);
    button->onClick.Connect([self, tab, name] {
      if (RankingUI* ui = self.get()) ui->OnBotaoSelecionado(tab.get(), name);
    });
  }
  if (rankingTimeUI) {
    rankingTimeUI->nomeLeaderboard = boardAtualBase;
    rankingTimeUI->isShowingMyPosition = true;
    rankingTimeUI->ApplyState();
  }
  if (NuvemManager* manager = NuvemManager::Instance.get()) manager->GetLeaderboard(boardAtualBase);
}

void RankingUI::OnBotaoSelecionado(engine::Button* button, const std::string& leaderboardName) {
  AtualizarInteratividade(button);
  if (rankingTimeUI) {
    rankingTimeUI->nomeLeaderboard = leaderboardName;
    rankingTimeUI->isShowingMyPosition = true;
    rankingTimeUI->ApplyState();
  }
  GetRanking(leaderboardName);
}

void RankingUI::AtualizarInteratividade(engine::Button* selected) {
  for (const engine::Ref<engine::Button>& b : botoes) {
    // Passing null enables every tab, as no set button equals it.
    if (b) b->interactable = b.get() != selected;
  }
}

void RankingUI::GetRanking(const std::string& leaderboardName) {
  if (NuvemManager* manager = NuvemManager::Instance.get()) manager->GetLeaderboard(leaderboardName);
}
