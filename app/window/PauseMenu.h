#pragma once
// The pause menu of a race on the desktop. Esc (or the pad's Start) while a
// car is driven stops the game's clock and shows Resume, Restart race, Reset
// car to the track and Back to menu; Esc, B or Resume go on where the race
// was. The arrows (or the D-pad) move the focus, Enter (or A) presses the
// focused button, the mouse hovers and clicks. Restart and Back go through
// the game's own scene loads: the race scene again, or the menu.
//
// A reset puts the car, stopped, on the middle of the nearest piece of road,
// facing as it was, and marks the lap in progress invalid as leaving the
// track does: a reset must never help a lap time.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"

struct ImDrawList;
class FontSet;
class DRV_CarControllerV3;

class PauseMenu {
 public:
  enum class Item { Resume, Restart, Reset, Menu };
  static constexpr std::array<Item, 4> kItems{Item::Resume, Item::Restart, Item::Reset, Item::Menu};
  static constexpr const char* kMenuScene = "Menu";

  // One window event: true when the menu took it (the game must not see it).
  bool Handle(const SDL_Event& event, engine::Vector2 windowSize,
              const std::vector<std::vector<engine::Vector2>>& road);
  void Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 windowSize) const;

  void Open();
  void Close();
  void Press(Item item, const std::vector<std::vector<engine::Vector2>>& road);
  [[nodiscard]] bool open() const { return open_; }
  [[nodiscard]] int focus() const { return focus_; }

  // What a reset does, on its own: the car on the road's nearest piece, stopped, the lap invalid.
  static void ResetCar(DRV_CarControllerV3& car, const std::vector<std::vector<engine::Vector2>>& road);
  [[nodiscard]] static std::string Label(Item item);

 private:
  [[nodiscard]] engine::Rect ButtonBox(int index, engine::Vector2 windowSize) const;
  [[nodiscard]] int ButtonAt(engine::Vector2 windowPixel, engine::Vector2 windowSize) const;

  bool open_ = false;
  int focus_ = 0;
  int hover_ = -1;
  int pressed_ = -1;
  float scaleBefore_ = 1;
};
