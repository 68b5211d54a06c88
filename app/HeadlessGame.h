#pragma once
// One run of the game without a window: the engine on its manual clock, the
// build list, the save, and the script console that drives it. The boot scene
// is loaded by Boot(); the save is written when the game ends.
//
// `restart` ends the run and starts the game again in the same process, as a
// player closing the game and opening it again would: a new engine on the
// same save folder, whose backend client holds no login and whose embedded
// backend opens the same database. The device's clock is the device's, so it
// goes on from where it was.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

struct HeadlessGameOptions {
  // Empty for the player's data directory.
  std::filesystem::path saveDir;
  // False keeps the save in memory only (tests); such a run cannot restart.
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
  // What the player is told when the save at the end of a run failed.
  [[nodiscard]] std::string NotSavedText();

  // Ends this run as quitting does (the save written), then starts the game
  // again at the boot scene, no frame run yet. Returns what went wrong (the
  // save could not be written: the new run reads what the folder held), or
  // empty. A save kept in memory cannot outlive the run: then nothing is
  // done and the text says so.
  [[nodiscard]] std::string Restart();
  // A restart could not write the save of the run it ended: that run's
  // progress is lost, whatever the later saves do.
  [[nodiscard]] bool lostProgress() const { return lostProgress_; }
  // Called at a restart before the old engine goes, so that what holds hooks
  // into it (a window) lets go of them.
  void SetBeforeRestart(std::function<void()> letGo) { beforeRestart_ = std::move(letGo); }

  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] ScriptConsole& console() { return console_; }
  [[nodiscard]] const std::string& backendUrl() const { return options_.backendUrl; }

 private:
  // A new engine for this game's options, its scenes listed and wired.
  [[nodiscard]] std::unique_ptr<engine::Engine> Start() const;
  // Puts the old run's unread log lines into the new run's log.
  void CarryLog(const std::vector<engine::LogLine>& lines);

  HeadlessGameOptions options_;
  std::vector<engine::SceneDefinition> buildList_;
  std::unique_ptr<engine::Engine> engine_;
  ScriptConsole console_;
  std::function<void()> beforeRestart_;
  bool lostProgress_ = false;
};
