// autodromo: the game. In its desktop window when the build has one and a
// display opens; otherwise, and with --headless, --script or `race`, headless
// under the script console (Program).

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "scenes/SceneList.h"

#ifdef AUTODROMO_WITH_WINDOW
#include "app/window/DesktopWindow.h"
#include "app/window/WindowOptions.h"
#endif

namespace {

#ifdef AUTODROMO_WITH_WINDOW
constexpr bool kHasWindow = true;

// The game in the window, on the system clock, until the window closes or
// the game quits; saved at the end.
int PlayInWindow(DesktopWindow& window, const AppOptions& options) {
  engine::Engine engine(engine::EngineOptions{
      .saveDirectory = options.saveDir.empty() ? engine::Prefs::DefaultDirectory() : options.saveDir,
      .manualClock = false,
  });
  engine.SetBuildList(SceneList::Build());
  engine.LoadSceneNow(SceneList::kBootIndex);
  const int status = window.Run(engine);
  engine.Shutdown();
  return status;
}
#else
constexpr bool kHasWindow = false;
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string windowHelp;
#ifdef AUTODROMO_WITH_WINDOW
  const std::optional<WindowOptions> windowOptions = WindowOptions::TakeFrom(args, std::cerr);
  if (!windowOptions) return Program::kBadSetup;
  windowHelp = WindowOptions::Help();
#endif
  const CommandLine::Result parsed = CommandLine::Parse(args, std::cout, std::cerr, windowHelp);
  if (!parsed.options) return parsed.exitCode;
  const AppOptions& options = *parsed.options;
  if (options.hasWindowQuery) return kHasWindow ? Program::kOk : Program::kFailed;

  engine::Log::SetEchoToStderr(true);
  if (options.wantsWindow()) {
#ifdef AUTODROMO_WITH_WINDOW
    if (!Program::CheckDataDir(std::cerr)) return Program::kBadSetup;
    std::string why;
    if (const auto window = DesktopWindow::Open(*windowOptions, why)) return PlayInWindow(*window, options);
    std::cerr << "autodromo: no desktop window can open (" << why << "); running headless\n";
#else
    std::cerr << "autodromo: this build has no desktop window; running headless\n";
#endif
  }
  return Program::Run(options, SceneList::Build(), std::cin, std::cout, std::cerr);
}
