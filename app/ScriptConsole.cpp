/*
 * Keeps the table of verbs and runs a script against the engine one line at a time. Execute parses
 * a line, finds its verb in the map and calls the handler; the constructor fills that map from the
 * command families. A handler refuses by throwing ConsoleError, which Execute turns into an
 * "error:" line, so Run can count the failure and go on. The commands here that run frames do so
 * through RunFrames, RunUntil or the loop in wait, which call the after-frame hook when one is
 * set.
 */
#include "app/ScriptConsole.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/AdsCommands.h"
#include "app/AppearanceCommands.h"
#include "app/ConsoleError.h"
#include "app/DriveCommands.h"
#include "app/GarageCommands.h"
#include "app/ObjectLookup.h"
#include "app/OnlineCommands.h"
#include "app/PrefCommands.h"
#include "app/UiCommands.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// 3600 s * 60 frames gives 216000, so `frames` and `wait` share one ceiling; changing either
// constant alone stops the build.
static_assert(ScriptConsole::kMaxFrames == static_cast<int>(ScriptConsole::kMaxWaitSeconds * 60));

// Seconds from an optional argument; finite, not negative, at most the longest wait.
float SecondsArgument(const ConsoleLine& line, std::size_t i, float fallback) {
  // Index i counts the arguments after the verb. A missing one takes the fallback without passing
  // the checks below.
  if (line.argumentCount() <= i) return fallback;
  const float seconds = line.floatArgument(i);
  if (seconds < 0) throw ConsoleError("a time cannot be negative");
  if (seconds > ScriptConsole::kMaxWaitSeconds) {
    throw ConsoleError(fmt::format("a time can be at most {} s", ScriptConsole::kMaxWaitSeconds));
  }
  return seconds;
}

int SceneIndexArgument(const engine::Engine& engine, const std::string& word) {
  const int count = static_cast<int>(engine.buildList().size());
  // A word that reads as a number is taken as a build index and never looked up as a name, so a
  // scene named "3" could be reached only by its index.
  if (const std::optional<int> index = ParseInt(word)) {
    if (*index < 0 || *index >= count) {
      throw ConsoleError(fmt::format("no scene {} (the build list has {} scenes)", *index, count));
    }
    return *index;
  }
  const int index = engine.BuildIndexOf(word);
  if (index < 0) throw ConsoleError("no scene named '" + word + "'");
  return index;
}

}  // namespace

ScriptConsole::ScriptConsole(engine::Engine& engine) : engine_(&engine) {
  // The order matters only if two families add the same verb, since the later one then replaces
  // the earlier.
  AddOwnCommands();
  PrefCommands::Register(*this);
  GarageCommands::Register(*this);
  AppearanceCommands::Register(*this);
  AdsCommands::Register(*this);
  OnlineCommands::Register(*this);
  ui_ = std::make_unique<UiCommands>(*this);
  drive_ = std::make_unique<DriveCommands>(*this);
}

// Defined here because the header only declares UiCommands and DriveCommands, and unique_ptr needs
// the complete types to delete them.
ScriptConsole::~ScriptConsole() = default;

void ScriptConsole::Add(std::string verb, std::string usage, std::string summary, Handler handler) {
  // Adding a verb that exists already replaces its command without an error.
  commands_[std::move(verb)] = Command{std::move(usage), std::move(summary), std::move(handler)};
}

void ScriptConsole::Rebind(engine::Engine& engine) {
  engine_ = &engine;
  // What the commands hold of the old run (the control the pointer went
  // down on) are references that lapsed with its objects.
  quit_ = false;
}

bool ScriptConsole::finished() const { return quit_ || engine_->quitRequested(); }

ScriptConsole::Output ScriptConsole::Execute(std::string_view text) {
  Output out;
  try {
    const std::optional<ConsoleLine> line = ConsoleLine::Parse(text);
    // A line with no command in it prints nothing and does not count as a failure.
    if (!line) return out;
    const auto it = commands_.find(line->verb());
    if (it == commands_.end()) throw ConsoleError("unknown command '" + line->verb() + "' (help lists them)");
    it->second.handler(*line, out);
  } catch (const ConsoleError& e) {
    // Lines the handler added before it threw are kept, and the error comes after them.
    out.push_back(std::string("error: ") + e.what());
  } catch (const std::exception& e) {
    // Something the game did in answer to the command failed; the script
    // goes on, and the line says what broke.
    out.push_back(std::string("error: the game failed: ") + e.what());
  }
  // One printed line per answer, with nothing in it a terminal would act on.
  for (std::string& printed : out) printed = PrintableLine(printed);
  return out;
}

int ScriptConsole::Run(std::istream& in, std::ostream& out) {
  int failures = 0;
  std::string text;
  // The end is tested before the next line is read, so lines after `quit` stay unread in the
  // input.
  while (!finished() && std::getline(in, text)) {
    for (const std::string& printed : Execute(text)) {
      // Counts printed lines, not commands, so an answer that itself begins with "error:" is
      // counted too.
      if (printed.starts_with("error:")) ++failures;
      out << printed << '\n';
    }
    out.flush();
  }
  return failures;
}

void ScriptConsole::RunFrames(int frames) {
  // With nothing to call between frames, the engine gets the whole count at once; otherwise the
  // frames go one by one, and a game that quits stops the loop early.
  if (!afterFrame_) {
    engine_->RunFrames(frames, kFrameSeconds);
    return;
  }
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
    engine_->RunFrames(1, kFrameSeconds);
    afterFrame_();
  }
}

bool ScriptConsole::RunUntil(const std::function<bool()>& done, double limitSeconds) {
  // Rounds up to whole frames: 0.01 s is 0.6 of a frame and gets 1. The small subtraction keeps a
  // rounding error from adding one, so 1 s stays at 60 frames even if the division comes out a
  // hair above.
  const auto frames = static_cast<long long>(std::ceil(limitSeconds / kFrameSeconds - 1e-9));
  // The condition is tested before the first frame and again after the last, so one that holds
  // already costs no game time, and a limit of 0 still gets one test.
  for (long long i = 0; !done(); ++i) {
    if (i >= frames || engine_->quitRequested()) return false;
    engine_->RunFrames(1, kFrameSeconds);
    if (afterFrame_) afterFrame_();
  }
  return true;
}

// The handlers that need the engine read engine_ when they run and do not capture it, so after
// Rebind they act on the new one.
void ScriptConsole::AddOwnCommands() {
  Add("help", "help", "lists the commands", [this](const ConsoleLine& line, Output& out) {
    line.expectArguments(0, 0, "help");
    // The map is sorted, so the verbs are listed in alphabetical order.
    for (const auto& [verb, command] : commands_)
      out.push_back(fmt::format("{:<44} {}", command.usage, command.summary));
  });
  Add("quit", "quit", "saves and ends the run", [this](const ConsoleLine& line, Output& /*out*/) {
    line.expectArguments(0, 0, "quit");
    // Only sets the flag; Run sees it before it reads the next line.
    quit_ = true;
  });
  Add("restart", "restart",
      "saves and ends the run as quit does, then starts the game again at the boot scene, no frame run yet",
      [this](const ConsoleLine& line, Output& /*out*/) {
        line.expectArguments(0, 0, "restart");
        if (!restart_) throw ConsoleError("this run cannot be restarted");
        // The callback's text becomes the error line; an empty text means the restart went
        // through.
        if (const std::string failed = restart_(); !failed.empty()) throw ConsoleError(failed);
      });
  Add("log", "log", "prints the log lines written since the last `log`, each after its level",
      [](const ConsoleLine& line, Output& out) {
        line.expectArguments(0, 0, "log");
        for (const engine::LogLine& l : engine::Log::TakeNew()) {
          std::string printed = fmt::format("[{}] {}", engine::Log::LevelName(l.level), l.message);
          if (!l.context.empty()) printed += " (" + l.context + ")";
          out.push_back(std::move(printed));
        }
      });

  // ---- scenes
  Add("scene", "scene", "prints the build index and name of the active scene",
      [this](const ConsoleLine& line, Output& out) {
        line.expectArguments(0, 0, "scene");
        const engine::Scene& scene = engine_->currentScene();
        if (!scene.IsValid()) throw ConsoleError("no scene is loaded");
        out.push_back(fmt::format("{} {}", scene.buildIndex, scene.name));
      });
  Add("load", "load INDEX|NAME", "loads a scene of the build list at once",
      [this](const ConsoleLine& line, Output& /*out*/) {
        line.expectArguments(1, 1, "load INDEX|NAME");
        engine_->SwitchSceneNow(SceneIndexArgument(*engine_, line.argument(0)));
      });
  Add("waitscene", "waitscene INDEX|NAME [SECONDS]",
      "runs frames until that scene is active, and its first frame (default limit 60 s)",
      [this](const ConsoleLine& line, Output& /*out*/) {
        line.expectArguments(1, 2, "waitscene INDEX|NAME [SECONDS]");
        const int index = SceneIndexArgument(*engine_, line.argument(0));
        const float limit = SecondsArgument(line, 1, kDefaultWaitLimit);
        // A scene that is active already passes without a frame, but the frame after the wait
        // still runs, so the command moves time by at least 1/60 s.
        if (!RunUntil([&] { return engine_->currentScene().buildIndex == index; }, limit)) {
          throw ConsoleError(fmt::format("scene {} was not active after {} s", line.argument(0), limit));
        }
        // The scene as a player first sees it: its components have started.
        RunFrames(1);
      });

  // ---- objects
  Add("active", "active NAME", "prints true when the object is active in its tree (shown), else false",
      [this](const ConsoleLine& line, Output& out) {
        line.expectArguments(1, 1, "active NAME");
        out.emplace_back(ObjectLookup::Find(*engine_, line.argument(0)).isActiveInTree() ? "true" : "false");
      });

  // ---- time
  Add("frames", "frames N", "runs N frames of 1/60 s", [this](const ConsoleLine& line, Output& /*out*/) {
    line.expectArguments(1, 1, "frames N");
    const int frames = line.intArgument(0);
    if (frames < 0) throw ConsoleError("a frame count cannot be negative");
    if (frames > kMaxFrames) throw ConsoleError(fmt::format("a frame count can be at most {}", kMaxFrames));
    RunFrames(frames);
  });
  Add("wait", "wait SECONDS", "runs the game for that many seconds of game time",
      [this](const ConsoleLine& line, Output& /*out*/) {
        line.expectArguments(1, 1, "wait SECONDS");
        const double seconds = SecondsArgument(line, 0, 0);
        if (!afterFrame_) {
          engine_->Advance(seconds, kFrameSeconds);
          return;
        }
        // The same frames as Advance makes, each one shown.
        for (double left = seconds; left > 1e-9 && !engine_->quitRequested(); left -= kFrameSeconds) {
          // The last step is cut to what is left: 0.04 s goes as two steps of 1/60 s and one of
          // about 0.0067 s. A remainder of 1e-9 or less is rounding and gets no step.
          engine_->Advance(std::min(left, kFrameSeconds), kFrameSeconds);
          afterFrame_();
        }
      });
  Add("waitfor", "waitfor NAME [SECONDS]", "runs frames until the object is active (default limit 60 s)",
      [this](const ConsoleLine& line, Output& /*out*/) {
        line.expectArguments(1, 2, "waitfor NAME [SECONDS]");
        const std::string& name = line.argument(0);
        const float limit = SecondsArgument(line, 1, kDefaultWaitLimit);
        // The object may not exist yet (its scene is still loading).
        const auto active = [&] {
          const std::vector<engine::SceneObject*> found = ObjectLookup::FindAll(*engine_, name);
          if (found.size() > 1) (void)ObjectLookup::Find(*engine_, name);  // says which paths to use
          // No match means "not yet" and is no error, so a misspelt name is reported only after
          // the whole limit has run.
          return found.size() == 1 && found.front()->isActiveInTree();
        };
        if (!RunUntil(active, limit)) throw ConsoleError(fmt::format("'{}' was not active after {} s", name, limit));
      });
}
