#pragma once
// The first scene of the game: a loading screen that at once opens the main
// menu.

class BootScene {
 public:
  static constexpr const char* kName = "Boot";
  static void Build();
};
