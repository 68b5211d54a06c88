#pragma once
// Loads a ranking panel's overall board each time the panel is shown.

#include "engine/Component.h"
#include "engine/Object.h"

class RankingUI;

class RankingPanelInitializer : public engine::Component {
 public:
  engine::Ref<RankingUI> rankingUI;

  void Wake() override;
  void Shown() override;
};
