#pragma once
// The game in a window on the desktop. Every frame: the window's events go to
// the pause menu of a race (PauseMenu) or else to the engine (InputRouter),
// the engine runs one frame on the real clock, the world is drawn in 3D
// through the primary camera (WorldRenderer, OpenGL 3.3) with the UI
// controls over it (UiPainter) and the driver's HUD on top (DriverHud), the
// audio sources are heard
// (SoundPlayer), and the frame waits for the target frame rate
// (FrameLimiter). The phone's vibration rumbles a game controller, web
// addresses go to the desktop's opener. F11 switches full screen on and off,
// F12 saves a screenshot, Esc pauses a race;
// --screenshot FILE --after SECONDS saves one and quits, for automated checks.
//
// The game never knows the window exists: it only sees the engine's controls,
// hooks and input records being used.
//
//   std::string why;
//   if (auto window = DesktopWindow::Open(options, why)) return window->Run(engine);
//   // else: no display; `why` says so, run headless

#include <filesystem>
#include <memory>
#include <string>

#include "app/window/CanvasView.h"
#include "app/window/ImageEncoder.h"
#include "app/window/WindowOptions.h"
#include "engine/Math.h"

class FontSet;
namespace engine {
class Engine;
}

class DesktopWindow {
 public:
  // The window, or nullptr when no display can be opened (`error` says why).
  [[nodiscard]] static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Plays until the window is closed, the game quits or the automated
  // screenshot is taken; the program's exit status.
  int Run(engine::Engine& engine);
  // One frame. False once the game should end.
  bool Step(engine::Engine& engine);
  // Draws the frame the engine has just run, without running one or passing
  // on the player's input (a script drives the game). False once the window
  // was closed.
  bool Present(engine::Engine& engine);

  // Lets go of the hooks the window put into the engine it last drew, which
  // is about to go (a restart of the game); the next frame attaches to the
  // engine it is given.
  void Release() { Detach(); }

  // The last frame drawn.
  [[nodiscard]] RgbImage Capture() const;
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

  [[nodiscard]] engine::Vector2 windowSize() const;
  [[nodiscard]] CanvasView canvasView() const;
  [[nodiscard]] bool hasSound() const;
  [[nodiscard]] const FontSet& fonts() const;
  // Triangles of the world in the last frame drawn.
  [[nodiscard]] std::size_t worldTriangles() const;
  [[nodiscard]] bool fullScreen() const;
  // The race's pause menu, as Esc opens and closes it; false when no car is
  // driven on screen (nothing to pause).
  bool SetPaused(bool paused);
  [[nodiscard]] bool paused() const;

  // Put mouse events at a window pixel into the window's event queue, the way
  // the mouse does; the next Step delivers them. A click is a move there, the
  // left button down and up again.
  void PushMouseMove(engine::Vector2 windowPixel);
  void PushMouseButton(engine::Vector2 windowPixel, bool down);
  void PushMouseClick(engine::Vector2 windowPixel);
  // Puts a key going down (or up) into the queue, as the keyboard does.
  void PushKey(int sdlScancode, bool down);
  // Puts a finger touching, moving on or leaving the window at a window
  // pixel into the queue, as a touch screen does.
  enum class Finger { Down, Move, Up };
  void PushFinger(long long fingerId, engine::Vector2 windowPixel, Finger what);
  // Puts a turn of the mouse wheel (positive: away from the player) into the queue.
  void PushMouseWheel(int notches);
  // Puts typed text (UTF-8, up to 31 bytes) into the queue.
  void PushText(const std::string& typed);

 private:
  struct Impl;
  explicit DesktopWindow(std::unique_ptr<Impl> impl);
  void Attach(engine::Engine& engine);
  void Detach();
  void Draw();
  // The world, then the UI drawn last, into the back buffer.
  void Paint() const;

  std::unique_ptr<Impl> impl_;
};
