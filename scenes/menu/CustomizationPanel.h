#pragma once
// The customization screen "pnlPersonalizacao": the mechanics and looks
// category buttons (PesonalizacaoScene) and one hidden panel per category,
// which the upgrade, paint and wheel shops fill.

struct MenuContext;

class CustomizationPanel {
 public:
  static void Build(MenuContext& context);
};
