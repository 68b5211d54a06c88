#pragma once
// How the desktop window starts: its size and the automated screenshot.
//
//   --screenshot FILE   save the window's picture to FILE (.png or .bmp) ...
//   --after SECONDS     ... this many real seconds after the window opened
//                       (default 3), then quit
//   --window-size WxH   the window's size in pixels (default 1280x720)
//   --window            with --script: the script drives the game in the
//                       window, every frame drawn (else a script runs headless)
//
// These options only mean something to the window, so they are taken out of
// the command line before the game's own parser reads the rest.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct WindowOptions {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr double kDefaultScreenshotDelay = 3.0;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  // Empty: no automated screenshot.
  std::filesystem::path screenshotFile;
  double screenshotAfter = kDefaultScreenshotDelay;
  // Where the screenshot key (F12) saves; empty for the working directory.
  std::filesystem::path screenshotDirectory;
  // --window: a --script is played in the window.
  bool scriptInWindow = false;
  // A title for the window.
  std::string title = "Autódromo";

  // Removes the window's options from `args` (args[0] is the program) and
  // returns them; nothing, with the reason printed to `err`, when one of them
  // is malformed.
  [[nodiscard]] static std::optional<WindowOptions> TakeFrom(std::vector<std::string>& args, std::ostream& err);
  // The options' lines for a --help text.
  [[nodiscard]] static std::string Help();
};
