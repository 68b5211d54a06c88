#pragma once
// The customization screen: one button and one panel per category
// (mechanics, looks, ...). A category button opens its panel; closing the
// others is left to the panels' own back buttons.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class PesonalizacaoScene : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> btnTipoPersonalizacao;
  std::vector<engine::Ref<engine::SceneObject>> painelPersonalizacao;

  // Shows painelPersonalizacao[i]; an index without a panel is logged and
  // changes nothing.
  void btnPersonalizacao(int i);
};
