/*
 * Runs a console script against a game whose frames are shown in a real window. Run opens the
 * script and the window, builds the game, then Attach hangs a drawing step on the console's frames
 * and adds commands that reach the window. The orbit and pause commands draw once more after they
 * act, so the window shows the change without waiting for a frame. Both hooks hold references to
 * the window, so Run removes them before the window is destroyed.
 */
#include "app/window/WindowScript.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

#include "app/ConsoleError.h"
#include "app/HeadlessGame.h"
#include "app/Program.h"
#include "app/ScriptConsole.h"
#include "app/window/DesktopWindow.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "kit/DRV_Camera.h"
#include "kit/ShowroomCamera.h"

void WindowScript::Attach(ScriptConsole& console, DesktopWindow& window) {
  // The console's engine, asked each time: a restart puts a new one in place.
  console.SetAfterFrame([&window, &console] {
    // A false answer from Present becomes a quit request to the engine, which is how closing the
    // window ends the script.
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
  console.Add("orbit", "orbit PIXELS", "turns the orbiting view (the showroom, or the race camera's orbit) as a mouse drag that far across does",
              [&window, &console](const ConsoleLine& line, ScriptConsole::Output& /*out*/) {
                line.expectArguments(1, 1, "orbit PIXELS");
                float pixels = 0;
                // Text that is no number and a number too large for a float both throw from stof,
                // and both become the console's own kind of error.
                try {
                  pixels = std::stof(line.argument(0));
                } catch (const std::exception&) {
                  throw ConsoleError("orbit PIXELS: a number of pixels");
                }
                if (!WindowScript::Orbit(pixels)) throw ConsoleError("no orbiting view on screen");
                window.Present(console.engine());
              });
  console.Add("pause", "pause on|off", "opens or closes the race's pause menu, as Esc does (its clock stops)",
              [&window, &console](const ConsoleLine& line, ScriptConsole::Output& /*out*/) {
                line.expectArguments(1, 1, "pause on|off");
                const std::string& what = line.argument(0);
                if (what != "on" && what != "off") throw ConsoleError("pause on|off");
                if (!window.SetPaused(what == "on")) throw ConsoleError("nothing to pause: no car is driven on screen");
                window.Present(console.engine());
              });
}

bool WindowScript::Orbit(float pixels) {
  const engine::Camera* camera = engine::Camera::primary();
  if (camera == nullptr) return false;
  // A live showroom view comes first; the race camera is tried only without one, and turns only
  // while it is in its orbit mode. The drag is sideways only, so the second part is 0.
  if (auto* showroom = camera->sceneObject().Find<ShowroomCamera>(); showroom != nullptr && showroom->isLive()) {
    showroom->Orbit({pixels, 0});
    return true;
  }
  auto* kit = camera->sceneObject().Find<DRV_Camera>();
  if (kit == nullptr || kit->cameraMode() != CameraMode::Orbit) return false;
  kit->Orbit({pixels, 0});
  return true;
}

std::optional<int> WindowScript::Run(const WindowOptions& windowOptions, const AppOptions& options,
                                     std::vector<engine::SceneDefinition> buildList, std::istream& in,
                                     std::ostream& out, std::ostream& err, std::string& why) {
  std::ifstream file;
  std::istream* script = Program::OpenScript(options, in, file, err);
  // The script is opened before the window, so a script that cannot be opened gives an exit status
  // and not the empty result, which a caller takes to mean that there is no display.
  if (script == nullptr) return Program::kBadSetup;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowOptions, why);
  if (!window) return std::nullopt;
  HeadlessGame game(HeadlessGameOptions{.saveDir = options.saveDir, .backendUrl = options.backendUrl},
                    std::move(buildList));
  Attach(game.console(), *window);
  // A restart replaces the engine, so the window lets go of the old one first.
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
