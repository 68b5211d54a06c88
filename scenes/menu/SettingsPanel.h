#pragma once
// The settings screen "painelConfig": its title, which follows the language
// while the panel is open, the reset of all progress, and the close button.
// The settings' own controls belong to the settings screen.

struct MenuContext;

class SettingsPanel {
 public:
  static void Build(MenuContext& context);
};
