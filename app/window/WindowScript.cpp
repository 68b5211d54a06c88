#include "app/window/WindowScript.h"

#include <filesystem>
#include <fstream>
#include <istream>

#include "app/ConsoleError.h"
#include "app/HeadlessGame.h"
#include "app/Program.h"
#include "app/ScriptConsole.h"
#include "app/window/DesktopWindow.h"

void WindowScript::Attach(ScriptConsole& console, DesktopWindow& window) {
  engine::Engine& engine = console.engine();
  console.SetAfterFrame([&window, &engine] {
    if (!window.Present(engine)) engine.RequestQuit();
  });
  console.Add("screenshot", "screenshot FILE", "saves the window's picture to FILE (.png or .bmp)",
              [&window, &engine](const ConsoleLine& line, ScriptConsole::Output& /*out*/) {
                line.expectArguments(1, 1, "screenshot FILE");
                // What the scene looks like now, even before any frame was run.
                window.Present(engine);
                std::string error;
                if (!window.SaveScreenshot(std::filesystem::path(line.argument(0)), error)) {
                  throw ConsoleError("screenshot not saved: " + error);
                }
              });
}

std::optional<int> WindowScript::Run(const WindowOptions& windowOptions, const AppOptions& options,
                                     std::vector<engine::SceneDefinition> buildList, std::istream& in,
                                     std::ostream& out, std::ostream& err, std::string& why) {
  std::ifstream file;
  std::istream* script = &in;
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      err << "autodromo: cannot read the script " << options.script << "\n";
      return Program::kBadSetup;
    }
    script = &file;
  }
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowOptions, why);
  if (!window) return std::nullopt;
  int failures = 0;
  {
    HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                      std::move(buildList));
    Attach(game.console(), *window);
    game.Boot();
    window->Present(game.engine());
    failures = game.console().Run(*script, out);
    game.console().SetAfterFrame(nullptr);
    // The window lets go of the engine's hooks before the engine goes.
    window.reset();
  }
  return failures == 0 ? Program::kOk : Program::kFailed;
}
