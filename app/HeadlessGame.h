#pragma once
// One run of the game without a window: the engine on its manual clock, the
// build list, the save, and the script console that drives it. The boot scene
// is loaded by Boot(); the save is written when the game ends.

#include <filesystem>
#include <string>
#include <vector>

#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

struct HeadlessGameOptions {
  // Empty for the player's data directory.
  std::filesystem::path saveDir;
  // False keeps the save in memory only (tests).
  bool persistentSave = true;
  // The address of autodromo-server, from --backend; empty for the embedded
  // backend in the save folder.
  std::string backendUrl;
};

class HeadlessGame {
 public:
  HeadlessGame(const HeadlessGameOptions& options, std::vector<engine::SceneDefinition> buildList);
  // Saves, as the game does when it quits.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Loads scene 0, the boot scene.
  void Boot();
  // Writes the save now, as the game does when it quits; false (the log says
  // why) when it could not be written. A save kept in memory always succeeds.
  [[nodiscard]] bool Save();

  [[nodiscard]] engine::Engine& engine() { return engine_; }
  [[nodiscard]] ScriptConsole& console() { return console_; }
  [[nodiscard]] const std::string& backendUrl() const { return backendUrl_; }

 private:
  engine::Engine engine_;
  ScriptConsole console_;
  std::string backendUrl_;
};
