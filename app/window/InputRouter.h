#pragma once
// The player's hands, passed to the engine as the game expects them:
//   mouse      presses, moves and releases at canvas coordinates through the
//              pointer router (a click is a press and a release on a button,
//              a drag with the button held is a pointer drag);
//   touch      each finger its own pointer (0, 1, ...), the same way;
//   keyboard   held keys into the kit's keyboard input every frame (arrows
//              or W A S D, space handbrake, shift / ctrl gear up / down, N
//              nitrous, C the next camera), or typed text into the focused
//              input field;
//   controller left stick steers, right / left trigger throttle / brake,
//              A handbrake, X nitrous, right / left shoulder gear up / down;
//              its rumble is the phone's vibration;
//   tilt       the device's accelerometer (a tablet, a handheld) or a
//              controller's motion sensor gives the sideways tilt that
//              tilt steering reads; without one the tilt is left alone.
// The mouse wheel moves the scrollbar under the pointer. A drag that starts
// where no control is turns the view round the car when the camera orbits
// (the showroom's camera, or the kit's camera in its orbit mode).
// An open dropdown's list takes the press first: a row picks it, anywhere
// else closes the list.
//
// A scene with no keyboard input of its own gets one from the window, on an
// object that survives scene loads, so the keys drive in every race.

#include <SDL.h>

#include <map>
#include <set>

#include "app/window/CanvasView.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvent.h"
#include "kit/KeyboardDriver.h"

namespace engine {
class InputField;
}

class InputRouter {
 public:
  static constexpr Uint32 kRumbleMilliseconds = 400;
  // How far one notch of the mouse wheel moves a scrollbar under the pointer.
  static constexpr float kScrollStep = 0.1F;

  InputRouter();
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // One event from the window. `windowSize` converts touch positions.
  void Handle(const SDL_Event& event, const CanvasView& view, engine::Vector2 windowSize);
  // Before each engine frame: what is held down, into the keyboard inputs.
  void UpdateControls();
  // The phone's vibration: rumbles the controller when there is one.
  void Rumble();

  // The mouse on the canvas.
  [[nodiscard]] engine::Vector2 pointer() const { return pointer_; }
  // The screenshot key (F12) was pressed since the last call.
  [[nodiscard]] bool TakeScreenshotRequest();
  // The full-screen key (F11) was pressed since the last call.
  [[nodiscard]] bool TakeFullScreenRequest();
  [[nodiscard]] bool hasController() const { return controller_ != nullptr; }
  // What the keyboard input was last given (tests, and a look in a debugger).
  [[nodiscard]] const KeyboardDriver::Keys& keys() const { return keys_; }

 private:
  void Press(engine::Vector2 canvasPoint, int finger, engine::PointerButton button);
  void Release(engine::Vector2 canvasPoint, int finger);
  void Scroll(int notches);
  void Move(engine::Vector2 canvasPoint, int finger);
  void KeyDown(const SDL_KeyboardEvent& key);
  void OpenController(int joystickIndex);
  void UpdateTilt();
  void CloseController(SDL_JoystickID id);
  int FingerPointer(SDL_FingerID finger, bool allocate);
  [[nodiscard]] static engine::InputField* FocusedField();
  [[nodiscard]] KeyboardDriver::Keys ReadKeys() const;

  SDL_GameController* controller_ = nullptr;
  SDL_Sensor* accelerometer_ = nullptr;
  bool sensors_ = false;
  std::map<SDL_FingerID, int> fingers_;
  // Pointers whose press the open dropdown list took: their release is its too.
  std::set<int> swallowedPresses_;
  // Keys down now, by position on the keyboard (W A S D wherever the layout puts the letters).
  std::set<SDL_Scancode> held_;
  // Pointers dragging the view, and where each was last.
  std::map<int, engine::Vector2> viewDrags_;
  engine::Vector2 pointer_;
  bool screenshotRequested_ = false;
  bool fullScreenRequested_ = false;
  bool textInput_ = false;
  KeyboardDriver::Keys keys_;
  engine::Ref<engine::SceneObject> ownControls_;
};
