/*
 * Works the menus from the keyboard or a controller by moving a focus between controls. Handle
 * turns events into Step, Move, PressDown, PressUp and Back, and its result says whether the event
 * was used up. Presses go through the pointer router at the control's middle, under a pointer
 * number of their own. What can be focused is worked out anew from the canvas when needed, so
 * focus_ is checked against it before use. While a dropdown is open, listRow_ holds the marked row
 * and the arrows move that instead.
 */
#include "app/window/MenuFocus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"

namespace {

// Smaller than this (canvas pixels) is not something a player aims at.
constexpr float kSmallest = 8;

// While a field has the focus, Handle leaves the keyboard to it.
bool Typing() {
  for (engine::UiElement* e : engine::Canvas::DrawOrder()) {
    if (const auto* field = dynamic_cast<const engine::InputField*>(e); field != nullptr && field->isFocused()) {
      return true;
    }
  }
  return false;
}

// If several lists are expanded, the last in draw order wins.
engine::Dropdown* OpenList() {
  engine::Dropdown* open = nullptr;
  for (engine::UiElement* e : engine::Canvas::DrawOrder()) {
    if (auto* d = dynamic_cast<engine::Dropdown*>(e); d != nullptr && d->expanded() && d->isLive()) open = d;
  }
  return open;
}

// A back button is known by "voltar" anywhere in its object's name, in upper or lower case.
// Renaming such an object takes it away from Back.
bool IsBack(const engine::Control& control) {
  std::string name = control.sceneObject().name();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return dynamic_cast<const engine::Button*>(&control) != nullptr && name.find("voltar") != std::string::npos;
}

}  // namespace

// Lists the controls a player could press now: interactable, big enough, and not covered at the
// middle, in reading order.
std::vector<engine::Control*> MenuFocus::Reachable() {
  std::vector<engine::Control*> out;
  const engine::PointerRouter& router = engine::PointerRouter::current();
  for (engine::UiElement* e : engine::Canvas::DrawOrder()) {
    auto* control = dynamic_cast<engine::Control*>(e);
    if (control == nullptr || !control->IsInteractable()) continue;
    const engine::Rect r = control->canvasRect();
    if (r.width < kSmallest || r.height < kSmallest) continue;
    engine::SceneObject* hit = router.HitTest(r.center());
    // The hit may be a part of the control, such as a label, so its nearest control is compared. A
    // control under a panel fails here, which keeps the focus out of menus behind a popup.
    if (hit == nullptr || hit->FindAbove<engine::Control>() != control) continue;
    out.push_back(control);
  }
  // Rows first: two controls whose middles are within half the smaller height are on one row.
  std::stable_sort(out.begin(), out.end(), [](const engine::Control* a, const engine::Control* b) {
    // With heights 40 and 60 the limit is 20: middles 15 apart vertically are one row and go left
    // to right, while 25 apart the upper one comes first.
    const engine::Rect ra = a->canvasRect();
    const engine::Rect rb = b->canvasRect();
    const float dy = ra.center().y - rb.center().y;
    if (std::fabs(dy) > std::min(ra.height, rb.height) / 2) return dy < 0;
    return ra.center().x < rb.center().x;
  });
  return out;
}

// Drops a focus that has been hidden, disabled or covered since it was set, so callers get a
// control that can be pressed now, or null.
engine::Control* MenuFocus::focused() {
  engine::Control* control = focus_.get();
  if (control == nullptr) return nullptr;
  const std::vector<engine::Control*> now = Reachable();
  if (std::find(now.begin(), now.end(), control) == now.end()) {
    focus_ = {};
    return nullptr;
  }
  return control;
}

void MenuFocus::Step(int by) {
  const std::vector<engine::Control*> all = Reachable();
  if (all.empty()) return;
  const auto at = std::find(all.begin(), all.end(), focused());
  int index = 0;
  if (at == all.end()) {
    // Without a focus, stepping forward starts at the first control and stepping back at the last.
    index = by > 0 ? 0 : static_cast<int>(all.size()) - 1;
  } else {
    const int n = static_cast<int>(all.size());
    // Adding n keeps the remainder from going negative: from index 0 of 5, a step of -1 gives (0 -
    // 1 + 5) % 5 = 4, the last.
    index = (static_cast<int>(at - all.begin()) + by + n) % n;
  }
  focus_ = *all[static_cast<std::size_t>(index)];
}

void MenuFocus::Move(Way way) {
  engine::Control* from = focused();
  if (from == nullptr) {
    // With nothing focused, whichever way is asked, the first control is taken.
    Step(1);
    return;
  }
  if (auto* slider = dynamic_cast<engine::Slider*>(from);
      slider != nullptr && (way == Way::Left || way == Way::Right)) {
    const float step = (slider->maxValue() - slider->minValue()) * kSliderStep;
    // A whole-number slider moves by at least 1, as a step rounded to 0 would leave it stuck.
    const float by = slider->wholeNumbers() ? std::max(1.0F, std::round(step)) : step;
    slider->setValue(slider->value() + (way == Way::Right ? by : -by));
    return;
  }
  const engine::Vector2 c = from->canvasRect().center();
  engine::Control* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Control* other : Reachable()) {
    if (other == from) continue;
    const engine::Vector2 d = other->canvasRect().center() - c;
    // Along the way asked, and how far off it to the side.
    const float along = way == Way::Left ? -d.x : way == Way::Right ? d.x : way == Way::Up ? -d.y : d.y;
    const float aside = way == Way::Left || way == Way::Right ? std::fabs(d.y) : std::fabs(d.x);
    // Leaves out controls behind or level with the focused one, which do not lie the way asked.
    if (along <= 1) continue;
    // Distance to the side counts double: a control 100 ahead and in line scores 100 and beats one
    // 60 ahead but 30 aside, which scores 120.
    const float score = along + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = other;
    }
  }
  // With nothing that way the focus stays put; unlike Step, this does not wrap round.
  if (best != nullptr) focus_ = *best;
}

void MenuFocus::PressDown() {
  engine::Control* control = focused();
  if (control == nullptr) return;
  // A slider is moved with left and right; a press would set it to its middle.
  if (dynamic_cast<engine::Slider*>(control) != nullptr) return;
  pressed_ = *control;
  // The point is kept so that PressUp releases where the press was made, even if the control has
  // moved meanwhile.
  pressedAt_ = control->canvasRect().center();
  engine::PointerRouter::current().PointerDown(pressedAt_, kKeyPointer);
}

void MenuFocus::PressUp() {
  // The release of the key that picked a list row ends here, because that key down did not go
  // through PressDown.
  if (!pressed_) return;
  pressed_ = {};
  engine::PointerRouter::current().PointerUp(pressedAt_, kKeyPointer);
  // The click may just have opened a dropdown; its list then starts at the current choice.
  if (auto* d = OpenList()) listRow_ = d->value();
}

// Undoes one thing at a time: it closes an open list, else clicks a back button, else drops the
// focus. With several back buttons, the last in reading order is clicked.
void MenuFocus::Back() {
  if (engine::Dropdown* open = OpenList()) {
    open->Hide();
    listRow_ = -1;
    return;
  }
  engine::Button* back = nullptr;
  for (engine::Control* c : Reachable()) {
    if (IsBack(*c)) back = dynamic_cast<engine::Button*>(c);
  }
  if (back != nullptr) {
    back->Click();
    return;
  }
  focus_ = {};
}

bool MenuFocus::Handle(const SDL_Event& event, bool driving) {
  // An open dropdown's list is worked with the arrows and Enter.
  engine::Dropdown* open = OpenList();
  // A negative listRow_ means no row is marked; an open list then starts from its current value,
  // also when the mouse opened it.
  if (open == nullptr) listRow_ = -1;
  if (open != nullptr && listRow_ < 0) listRow_ = open->value();
  const int rows = open != nullptr ? static_cast<int>(open->options().size()) : 0;
  // Stops at the ends without wrapping: in a list of 3, moving down from row 2 stays at 2. The
  // inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
  auto listMove = [&](int by) { listRow_ = std::clamp(listRow_ + by, 0, std::max(0, rows - 1)); };
  auto listPick = [&] {
    open->ChooseOption(listRow_);
    listRow_ = -1;
  };

  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    if (Typing()) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    // Kept here as well as in the event: a key put in the queue carries no modifiers.
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
      shift_ = down;
      // Shift is noted but passed on, since others may use it too.
      return false;
    }
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (enter) {
      if (!down) {
        PressUp();
      } else if (event.key.repeat == 0) {
        if (open != nullptr) {
          listPick();
        } else {
          PressDown();
        }
      }
      // Repeats of a held Enter are used up without pressing again.
      return true;
    }
    if (!down) return false;
    if (key == SDLK_TAB) {
      // An open list uses Tab up without moving the focus away from it.
      if (open == nullptr) Step((event.key.keysym.mod & KMOD_SHIFT) != 0 || shift_ ? -1 : 1);
      return true;
    }
    // Placed after Enter and Tab, so those still work while driving, but the arrows and Escape are
    // left to others.
    if (driving) return false;
    switch (key) {
      case SDLK_ESCAPE:
        if (event.key.repeat == 0) Back();
        return true;
      case SDLK_UP:
        open != nullptr ? listMove(-1) : Move(Way::Up);
        return true;
      case SDLK_DOWN:
        open != nullptr ? listMove(1) : Move(Way::Down);
        return true;
      case SDLK_LEFT:
        if (open == nullptr) Move(Way::Left);
        return true;
      case SDLK_RIGHT:
        if (open == nullptr) Move(Way::Right);
        return true;
      default:
        return false;
    }
  }
  if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    switch (event.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        // The D-pad works the menus even while driving, unlike A and B below.
        if (down) open != nullptr ? listMove(-1) : Move(Way::Up);
        return true;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        if (down) open != nullptr ? listMove(1) : Move(Way::Down);
        return true;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        if (down && open == nullptr) Move(Way::Left);
        return true;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        if (down && open == nullptr) Move(Way::Right);
        return true;
      case SDL_CONTROLLER_BUTTON_A:
        if (driving) return false;
        if (!down) {
          // A release goes to PressUp even if a list has opened since, so a press begun on a
          // control is finished.
          PressUp();
        } else if (open != nullptr) {
          listPick();
        } else {
          PressDown();
        }
        return true;
      case SDL_CONTROLLER_BUTTON_B:
        if (driving) return false;
        if (down) Back();
        return true;
      default:
        return false;
    }
  }
  return false;
}
