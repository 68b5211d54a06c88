#pragma once
// A script played in the desktop window: the game as the headless script
// console runs it (the same commands, the same manual clock of 1/60 s
// frames, so the same answers), with every frame the console runs drawn in
// the window, and the window's own commands: `screenshot FILE` saves the
// window's picture (.png or .bmp), `pause on|off` opens or closes a race's
// pause menu as Esc does, `orbit PIXELS` turns an orbiting view as a drag
// does. The player's input is not passed on: the script alone drives.
// Closing the window ends the script as `quit` does. In the window the
// race's touch controls are hidden, as for a desktop player (see
// TouchControlsShown).
//
//   std::string why;
//   if (auto status = WindowScript::Run(windowOptions, options, SceneList::Build(), std::cin, std::cout, std::cerr,
//   why))
//     return *status;
//   // else: no display; `why` says so, run headless

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/WindowOptions.h"
#include "engine/Scene.h"

class DesktopWindow;
class ScriptConsole;

class WindowScript {
 public:
  // The exit status (as the headless script gives it), or nothing, with the
  // reason in `why`, when no window opens: then nothing was run.
  [[nodiscard]] static std::optional<int> Run(const WindowOptions& windowOptions, const AppOptions& options,
                                              std::vector<engine::SceneDefinition> buildList, std::istream& in,
                                              std::ostream& out, std::ostream& err, std::string& why);
  // Draws each frame `console` runs in `window`, and adds the window's commands.
  static void Attach(ScriptConsole& console, DesktopWindow& window);
  // What `orbit` does: false when no view orbits.
  static bool Orbit(float pixels);
};
