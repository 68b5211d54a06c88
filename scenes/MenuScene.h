#pragma once
// The main menu: the garage with the dealership and its showroom, the
// customization screen, the track menu, the record boards, the achievements,
// the settings, the account screen and the leaderboard panel, the menu's
// navigation and its loading screen. Each panel is built by its own builder
// (scenes/menu/).

class MenuScene {
 public:
  static constexpr const char* kName = "Menu";
  static void Build();
};
