/*
 * Runs the pause menu as a small state machine fed by Handle. While closed it takes only the press
 * that opens it, and only with a driven car; while open it swallows player input and turns it into
 * focus moves or a Press. Open and Close bracket the stopped clock, saving and restoring its
 * scale, and each item of Press ends in or starts with Close. Draw and the mouse test share
 * ButtonBox, so both need the same window size.
 */
#include "app/window/PauseMenu.h"

#include <imgui.h>

#include <cmath>
#include <limits>

#include "app/window/DriverHud.h"
#include "app/window/FontSet.h"
#include "app/window/PanelButton.h"
#include "engine/Body.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "services/Localization.h"

namespace {

constexpr ImU32 kShade = IM_COL32(0, 0, 0, 150);

}  // namespace

// Only the phrase key is chosen here; the text is looked up on each call.
std::string PauseMenu::Label(Item item) {
  const char* phrase = "pausaContinuar";
  switch (item) {
    case Item::Resume:
      phrase = "pausaContinuar";
      break;
    case Item::Restart:
      phrase = "pausaReiniciar";
      break;
    case Item::Reset:
      phrase = "pausaRecolocar";
      break;
    case Item::Menu:
      phrase = "pausaMenu";
      break;
  }
  return services::Localization::Instance().Get(phrase);
}

void PauseMenu::Open() {
  // A second Open would save the stopped scale of 0 as the one to restore, and Close would then
  // leave the game frozen.
  if (open_) return;
  open_ = true;
  focus_ = 0;
  scaleBefore_ = engine::Time::scale();
  engine::Time::setScale(0);
}

void PauseMenu::Close() {
  // Without this, closing a closed menu would overwrite the current clock scale with an old saved
  // one.
  if (!open_) return;
  open_ = false;
  // Forgets a half-finished click, so its release cannot count after the menu is opened again.
  pressed_ = -1;
  engine::Time::setScale(scaleBefore_);
}

void PauseMenu::ResetCar(DRV_CarControllerV3& car, const std::vector<std::vector<engine::Vector2>>& road) {
  engine::Transform& t = car.transform();
  const engine::Vector3 at = t.position();
  // With no usable piece of road the car stays where it is, but is still stopped and its lap still
  // marked. The road's Vector2 y is the world's z.
  engine::Vector2 best{at.x, at.z};
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& piece : road) {
    if (piece.empty()) continue;
    engine::Vector2 middle{0, 0};
    for (const engine::Vector2 p : piece) middle = middle + p;
    middle = middle * (1.0F / static_cast<float>(piece.size()));
    // Squared distances are enough for comparing, and they run to the mean of the piece's corners,
    // not to its outline.
    const float d = (middle.x - at.x) * (middle.x - at.x) + (middle.y - at.z) * (middle.y - at.z);
    if (d < bestDistance) {
      bestDistance = d;
      best = middle;
    }
  }
  // The height is kept, since the road points carry none.
  t.setPosition({best.x, at.y, best.y});
  if (engine::Body* body = car.rigidbody()) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  // The lap timer reads this flag from the wheels and clears it when a new lap begins.
  for (const auto& wheel : car.wheels) {
    if (DRV_WheelCollider* w = wheel.get()) w->tempoInvalido = true;
  }
}

void PauseMenu::Press(Item item, const std::vector<std::vector<engine::Vector2>>& road) {
  switch (item) {
    case Item::Resume:
      Close();
      break;
    case Item::Restart:
      // Closing first gives the clock its scale back before the scene load.
      Close();
      engine::Scenes::Load(engine::Scenes::current().buildIndex);
      break;
    case Item::Reset:
      // The car may be gone by now; then the item only closes the menu.
      if (DRV_CarControllerV3* driven = DriverHud::DrivenCar()) {
        ResetCar(*driven, road);
      }
      Close();
      break;
    case Item::Menu:
      Close();
      engine::Scenes::Load(kMenuScene);
      break;
  }
}

// At 1280 x 720 the scale is 1 and a row takes 56 + 14 = 70, so the buttons start at x 460 and at
// y 220, 290, 360 and 430. Below 360 pixels of height the scale stays at 0.5.
engine::Rect PauseMenu::ButtonBox(int index, engine::Vector2 size) const {
  const float u = std::max(0.5F, size.y / 720.0F);
  const float w = 360 * u;
  const float h = 56 * u;
  const float top = size.y / 2 - (static_cast<float>(kItems.size()) * (h + 14 * u)) / 2;
  return {size.x / 2 - w / 2, top + static_cast<float>(index) * (h + 14 * u), w, h};
}

// Edges count as inside; the gaps between buttons give -1.
int PauseMenu::ButtonAt(engine::Vector2 p, engine::Vector2 size) const {
  for (int i = 0; i < static_cast<int>(kItems.size()); ++i) {
    const engine::Rect b = ButtonBox(i, size);
    if (p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height) return i;
  }
  return -1;
}

bool PauseMenu::Handle(const SDL_Event& event, engine::Vector2 size,
                       const std::vector<std::vector<engine::Vector2>>& road) {
  const int count = static_cast<int>(kItems.size());
  if (!open_) {
    // Key repeats are ignored, or an Esc held after closing the menu would open it again.
    const bool esc = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0;
    const bool start = event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    if ((esc || start) && DriverHud::DrivenCar() != nullptr) {
      Open();
      return true;
    }
    return false;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
          Close();
          break;
        case SDLK_UP:
          // Adding count keeps the remainder from going negative: from 0, (0 + 4 - 1) % 4 wraps to
          // 3.
          focus_ = (focus_ + count - 1) % count;
          break;
        case SDLK_DOWN:
        case SDLK_TAB:
          focus_ = (focus_ + 1) % count;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
          Press(kItems[static_cast<std::size_t>(focus_)], road);
          break;
        default:
          break;
      }
      // Keys without a use here are taken too, so the game does not react behind the menu.
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B:
          Close();
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          focus_ = (focus_ + count - 1) % count;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          focus_ = (focus_ + 1) % count;
          break;
        case SDL_CONTROLLER_BUTTON_A:
          Press(kItems[static_cast<std::size_t>(focus_)], road);
          break;
        default:
          break;
      }
      return true;
    case SDL_MOUSEMOTION:
      hover_ = ButtonAt({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, size);
      // The focus follows the pointer and stays on the last button when the pointer leaves it, so
      // the keys go on from there.
      if (hover_ >= 0) focus_ = hover_;
      return true;
    case SDL_MOUSEBUTTONDOWN:
      pressed_ = ButtonAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, size);
      return true;
    case SDL_MOUSEBUTTONUP: {
      const int at = ButtonAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, size);
      const int was = pressed_;
      pressed_ = -1;
      // A click needs its press and release on the same button; dragging off before letting go
      // cancels it.
      if (at >= 0 && at == was) Press(kItems[static_cast<std::size_t>(at)], road);
      return true;
    }
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
      return true;
    default:
      // Other events, such as those of the window itself, stay available to the caller.
      return false;
  }
}

void PauseMenu::Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 size) const {
  if (!open_) return;
  const float u = std::max(0.5F, size.y / 720.0F);
  list.AddRectFilled({0, 0}, {size.x, size.y}, kShade);
  for (int i = 0; i < static_cast<int>(kItems.size()); ++i) {
    // Pressed wins over the lighter look, which hover and focus share; the ring tells the focused
    // button apart.
    const PanelButton::Look look = i == pressed_                  ? PanelButton::Look::Pressed
                                   : (i == hover_ || i == focus_) ? PanelButton::Look::Hover
                                                                  : PanelButton::Look::Normal;
    PanelButton::Draw(list, fonts, ButtonBox(i, size), Label(kItems[static_cast<std::size_t>(i)]), u, look,
                      i == focus_);
  }
}
