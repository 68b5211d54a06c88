#pragma once
// The settings screen "painelConfig": its title, which follows the language
// while the panel is open, the reset of all progress, the close button, and
// the settings' controls (named as Configuracao's fields), each bound to the
// operation that applies and stores it. Configuracao, DRV_Demo and the menu's
// touch-control settings sit on objects of their own that stay active, so
// the stored settings are put on the controls, and applied, at every start of
// the menu, whether or not the screen is opened.

struct MenuContext;

class SettingsPanel {
 public:
  static void Build(MenuContext& context);
};
