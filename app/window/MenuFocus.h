#pragma once
// The keyboard's and the game pad's way through the engine's UI controls:
// a focus on one control, drawn as a ring by the painter.
//   Tab / Shift+Tab   the next / previous control, in reading order;
//   arrows, D-pad     the nearest control that way (left and right change a
//                     focused slider's value instead);
//   Enter, pad A      presses the focused control as a click there does (the
//                     control shows its pressed state while the key is held);
//                     on an open dropdown, picks the row the arrows chose;
//   Esc, pad B        closes an open dropdown, else presses the screen's back
//                     button (a "Voltar" button in view), else drops the focus.
// Only controls a click could reach are focused: live, interactable, and the
// topmost thing at their centre. While a car is driven the arrows, Esc and
// the pad's A stay the driver's (they steer, pause and brake); Tab, Enter
// and the D-pad still reach the race's panels. While a text field is typed
// in, the keyboard is the field's.

#include <SDL.h>

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Control;
}

class MenuFocus {
 public:
  // The pointer a key press is delivered through, apart from the mouse and the fingers.
  static constexpr int kKeyPointer = 100;
  // How far one press of left or right moves a focused slider, as a share of its range.
  static constexpr float kSliderStep = 0.1F;

  // One window event: true when the focus took it. `driving`: a car is driven on screen.
  bool Handle(const SDL_Event& event, bool driving);

  // The focused control, when it can still be reached.
  [[nodiscard]] engine::Control* focused();
  // The row an open dropdown's list would pick, -1 when none is open.
  [[nodiscard]] int listRow() const { return listRow_; }

  // What a player could reach now, in reading order (top to bottom, left to right).
  [[nodiscard]] static std::vector<engine::Control*> Reachable();

 private:
  enum class Way { Left, Right, Up, Down };
  void Step(int by);
  void Move(Way way);
  void PressDown();
  void PressUp();
  void Back();

  engine::Ref<engine::Control> focus_;
  engine::Ref<engine::Control> pressed_;
  engine::Vector2 pressedAt_;
  int listRow_ = -1;
  bool shift_ = false;
};
