#pragma once
// The script console: the game played and checked one command per line.
//
// Actions (tap, load, frames, ...) print nothing when they succeed; queries
// (text, active, pref get, ...) print one line each; `log` prints one line
// per captured log line. A command that cannot be done prints one line that
// starts with "error:" and the script goes on. Time moves only when a command
// moves it (frames, wait, waitfor, waitscene), in frames of 1/60 s on the
// engine's manual clock, so a script gives the same answers on every run.
//
// The command families live in their own classes and register their verbs
// here: the console's own (scene, time, log, help, quit, restart),
// PrefCommands, UiCommands, DriveCommands.
//
// The console outlives the engine it drives: `restart` puts a new engine in
// the old one's place (Rebind), and the script goes on against it.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleLine.h"

namespace engine {
class Engine;
}
class UiCommands;
class DriveCommands;

class ScriptConsole {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // `waitfor` and `waitscene` give up after this many seconds unless told.
  static constexpr float kDefaultWaitLimit = 60.0F;
  // The most game time one command may run (`wait`, the limits of `waitfor`
  // and `waitscene`, and `frames` in frames): an hour, longer than any race.
  // A larger value is refused, not run for hours.
  static constexpr float kMaxWaitSeconds = 3600.0F;
  static constexpr int kMaxFrames = 216000;  // kMaxWaitSeconds of frames

  using Output = std::vector<std::string>;
  using Handler = std::function<void(const ConsoleLine& line, Output& out)>;

  explicit ScriptConsole(engine::Engine& engine);
  ~ScriptConsole();
  ScriptConsole(const ScriptConsole&) = delete;
  ScriptConsole& operator=(const ScriptConsole&) = delete;

  // Adds a command. `usage` is the verb and its arguments, as `help` shows it.
  void Add(std::string verb, std::string usage, std::string summary, Handler handler);

  // Runs one line and returns what it prints.
  [[nodiscard]] Output Execute(std::string_view line);
  // Runs every line of `in`, printing to `out` (flushed after each command),
  // until the input ends, `quit`, or the game quits. Returns how many
  // commands failed.
  int Run(std::istream& in, std::ostream& out);

  // `quit` was run or the game asked to quit.
  [[nodiscard]] bool finished() const;
  [[nodiscard]] engine::Engine& engine() const { return *engine_; }

  // What `restart` runs: ends this run and starts the game again, returning
  // what went wrong on the way (empty when nothing did). Without one,
  // `restart` is an error.
  void SetRestart(std::function<std::string()> restart) { restart_ = std::move(restart); }
  // Drives `engine` from now on, in place of the one that went.
  void Rebind(engine::Engine& engine);

  // Moves the game on by whole frames of kFrameSeconds.
  void RunFrames(int frames);
  // Runs frames until `done` holds, at most `limitSeconds` of game time.
  // False when the time ran out (or the game quit) first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds);
  // Called after every frame the console runs (a window draws it); nullptr for none.
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

 private:
  struct Command {
    std::string usage;
    std::string summary;
    Handler handler;
  };

  void AddOwnCommands();

  engine::Engine* engine_;
  std::map<std::string, Command, std::less<>> commands_;
  std::unique_ptr<UiCommands> ui_;
  std::unique_ptr<DriveCommands> drive_;
  bool quit_ = false;
  std::function<void()> afterFrame_;
  std::function<std::string()> restart_;
};
