// autodromo: the game. In its desktop window when the build has one and a
// display opens; otherwise, and with --headless, --script or `race`, headless
// under the script console (Program).

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/BackendSetup.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/Log.h"
#include "scenes/GameWiring.h"
#include "scenes/SceneList.h"

#ifdef AUTODROMO_WITH_WINDOW
#include "app/window/WindowGame.h"
#include "app/window/WindowOptions.h"
#include "app/window/WindowScript.h"
constexpr bool kHasWindow = true;
#else
constexpr bool kHasWindow = false;
#endif

#ifdef AUTODROMO_WITH_WINDOW
namespace {

// The window takes a plain wiring function; the address it connects to is
// this run's --backend.
std::string backendUrl;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// main has to fill backendUrl before passing this function on, because a plain function pointer
// carries no state of its own. Connect gets the same engine that Wire has just handled.
void WireWithBackend(engine::Engine& engine) {
  GameWiring::Wire(engine);
  BackendSetup::Connect(engine, backendUrl);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string windowHelp;
#ifdef AUTODROMO_WITH_WINDOW
  // Window options are read ahead of the general parse, and a failure here ends the run at once.
  // Their help text is handed to Parse below.
  const std::optional<WindowOptions> windowOptions = WindowOptions::TakeFrom(args, std::cerr);
  if (!windowOptions) return Program::kBadSetup;
  windowHelp = WindowOptions::Help();
#endif
  const CommandLine::Result parsed = CommandLine::Parse(args, std::cout, std::cerr, windowHelp);
  if (!parsed.options) return parsed.exitCode;
  const AppOptions& options = *parsed.options;
  // The answer is the exit status. It tells what was compiled in, not whether a display would
  // open.
  if (options.hasWindowQuery) return kHasWindow ? Program::kOk : Program::kFailed;

  engine::Log::SetEchoToStderr(true);
#ifdef AUTODROMO_WITH_WINDOW
  // All four conditions must hold, so --headless or a race wins over a script asked to run in the
  // window.
  if (windowOptions->scriptInWindow && !options.script.empty() && !options.headless && !options.race) {
    if (!Program::CheckDataDir(std::cerr)) return Program::kBadSetup;
    std::string why;
    // A value is the exit status of a run that took place in the window. Empty means none opened,
    // with the reason in why, and control goes on towards the headless run.
    if (const std::optional<int> status =
            WindowScript::Run(*windowOptions, options, SceneList::Build(), std::cin, std::cout, std::cerr, why)) {
      return *status;
    }
    std::cerr << "autodromo: no desktop window can open (" << why << "); running the script headless\n";
  }
#endif
  if (options.wantsWindow()) {
#ifdef AUTODROMO_WITH_WINDOW
    // Must be set before Play, which is given WireWithBackend to call.
    backendUrl = options.backendUrl;
    if (!Program::CheckDataDir(std::cerr)) return Program::kBadSetup;
    std::string why;
    if (const std::optional<int> status =
            WindowGame::Play(*windowOptions, options.saveDir, SceneList::Build(), &WireWithBackend, why)) {
      return *status;
    }
    std::cerr << "autodromo: no desktop window can open (" << why << "); running headless\n";
#else
    std::cerr << "autodromo: this build has no desktop window; running headless\n";
#endif
  }
  // Reached by each run that has not returned above, including one whose window failed to open.
  return Program::Run(options, SceneList::Build(), std::cin, std::cout, std::cerr);
}
