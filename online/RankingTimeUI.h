#pragma once
// The toggle of a ranking panel between the top 50 of a board and the
// places around the player.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RankingTimeUI : public engine::Component {
 public:
  // "TOP 50 GLOBAL" with a no-break space after TOP.
  static constexpr const char* kTopText = "TOP\u00A050 GLOBAL";

  engine::Ref<engine::Button> btnTop10;
  engine::Ref<engine::Text> btnTopTxt;
  std::string nomeLeaderboard;
  bool isShowingMyPosition = true;
  engine::Color corEmpty{0.0F, 0.5137255F, 1.0F, 1.0F};
  engine::Color corWhite = engine::Color::white();

  void Wake() override;
  void Shown() override;

  void ApplyState();
  void SetLeaderboard(const std::string& novoNome);
  void btnLeaderboard();
};
