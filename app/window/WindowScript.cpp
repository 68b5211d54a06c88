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
  // The console's engine, asked each time: a restart puts a new one in place.
  console.SetAfterFrame([&window, &console] {
    if (!window.Present(console.engine())) console.engine().RequestQuit();
  });
  console.Add("screenshot", "screenshot FILE", "saves the window's picture to FILE (.png or .bmp)",
              [&window, &console](const ConsoleLine& line, ScriptConsole::Output& /*out*/) {
                line.expectArguments(1, 1, "screenshot FILE");
                // What the scene looks like now, even before any frame was run.
                window.Present(console.engine());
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
  std::istream* script = Program::OpenScript(options, in, file, err);
  if (script == nullptr) return Program::kBadSetup;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowOptions, why);
  if (!window) return std::nullopt;
  HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                    std::move(buildList));
  Attach(game.console(), *window);
  game.SetBeforeRestart([&window] { window->Release(); });
  game.Boot();
  window->Present(game.engine());
  const int status = Program::PlayScript(game, *script, options.script, out, err);
  game.console().SetAfterFrame(nullptr);
  game.SetBeforeRestart(nullptr);
  // The window lets go of the engine's hooks before the engine goes.
  window.reset();
  return status;
}
