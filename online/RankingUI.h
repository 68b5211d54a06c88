#pragma once
// A ranking panel's tabs: the overall board of its track, layout and
// direction, and one per class. Shown, it loads the overall top 50.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}  // namespace engine

class RankingTimeUI;

class RankingUI : public engine::Component {
 public:
  std::string baseBoardName;
  engine::Ref<engine::Button> btnGeral;
  engine::Ref<engine::Button> btnClasseD;
  engine::Ref<engine::Button> btnClasseC;
  engine::Ref<engine::Button> btnClasseB;
  engine::Ref<engine::Button> btnClasseA;
  engine::Ref<engine::Button> btnClasseS;
  engine::Ref<RankingTimeUI> rankingTimeUI;
  std::string boardAtualBase;
  std::vector<engine::Ref<engine::Button>> botoes;

  void Wake() override;
  void Shown() override;

  void ConfigurarBotoes(const std::string& baseBoard);
  void OnBotaoSelecionado(engine::Button* button, const std::string& leaderboardName);
  void AtualizarInteratividade(engine::Button* selected);
  void GetRanking(const std::string& leaderboardName);

 private:
  void BuildButtons();
};
