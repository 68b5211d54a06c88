/*
 * Draws a full-screen advert over the window and turns input into one of two answers to the ad
 * network, Finish or Skip. Handle and Draw both ask SecondsLeft whether the countdown is over, and
 * both take the button's place from CloseBox, so what is shown and what can be clicked agree.
 * Handle leaves the hover and press flags that Draw uses to pick the button's look. The advertised
 * car comes from a list read from the catalogue on first need and kept by the panel.
 */
#include "app/window/AdvertPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/window/FontSet.h"
#include "app/window/PanelButton.h"
#include "content/CarCatalogue.h"
#include "engine/Engine.h"
#include "services/AdNetwork.h"
#include "services/Localization.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr ImU32 kBackTop = IM_COL32(14, 20, 38, 255);
constexpr ImU32 kBackBottom = IM_COL32(4, 6, 12, 255);
constexpr ImU32 kStripe = PanelButton::kFocus;

constexpr ImU32 kSoftText = IM_COL32(170, 178, 196, 255);
constexpr ImU32 kWheel = IM_COL32(20, 20, 22, 255);
constexpr ImU32 kGlass = IM_COL32(40, 60, 80, 255);

// Clamps each channel before scaling and adds 0.5 to round to nearest: 0.5 gives 127.5 + 0.5 =
// 128, and 1.7 gives 255. The source alpha is dropped, so the paint is opaque.
ImU32 ToColour(engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0F, 1.0F) * 255 + 0.5F); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), 255);
}

std::string Phrase(const char* name) { return services::Localization::Instance().Get(name); }

// Here y is the top of the text, not its middle. The width is measured with the same font and size
// that draw it, and the 1e9 limit keeps the measurement on one unwrapped line.
void Centred(ImDrawList& list, const FontSet& fonts, float size, bool bold, float centreX, float y, ImU32 colour,
             const std::string& text) {
  ImFont* font = fonts.Pick(size, bold);
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9F, 0, text.c_str());
  list.AddText(font, size, {centreX - extent.x / 2, y}, colour, text.c_str());
}

}  // namespace

// A simulated network reports its own countdown. For another kind the panel times the advert
// itself, starting at the first call that sees a new id, so this query changes state. With the 5
// second default, 2 seconds after that call it returns 3, and after 7 seconds the max turns -2
// into 0.
double AdvertPanel::SecondsLeft(services::AdNetwork& network) {
  const services::Advert* advert = network.onScreen();
  if (advert == nullptr) return 0;
  if (auto* simulated = dynamic_cast<services::SimulatedAdNetwork*>(&network)) return simulated->secondsLeft();
  const double now = engine::Engine::current().clock().monotonicSeconds();
  if (timedId_ != advert->id()) {
    timedId_ = advert->id();
    timedFrom_ = now;
  }
  return std::max(0.0, kDefaultSeconds - (now - timedFrom_));
}

// Sizes are laid out for a window 720 pixels high and scale with the height, never below half. At
// 1280×720 u is 1 and the box starts at x = 1280 - 200 - 28 = 1052, y = 28. At 1080 high it is 300
// by 84.
engine::Rect AdvertPanel::CloseBox(engine::Vector2 size) {
  const float u = std::max(0.5F, size.y / 720.0F);
  const float w = 200 * u;
  const float h = 56 * u;
  return {size.x - w - 28 * u, 28 * u, w, h};
}

bool AdvertPanel::CloseAt(engine::Vector2 p, engine::Vector2 size) const {
  const engine::Rect b = CloseBox(size);
  return p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
}

// The pointer refers into cars_, which is filled once and not changed afterwards, so it stays good
// as long as the panel does. An empty catalogue is remembered too and is not loaded again.
const AdvertPanel::HouseCar* AdvertPanel::CarFor(const services::Advert& advert) {
  if (!cars_) {
    cars_.emplace();
    const CarCatalogue catalogue = CarCatalogue::LoadDefault();
    for (const CarTemplate& car : catalogue.cars()) {
      cars_->push_back({car.name, car.listing.classe, car.listing.potencia, car.colours.body});
    }
  }
  // Also keeps the modulo below from dividing by zero. Adding size - 1 makes ids count from 1
  // without a subtraction: with 3 cars, id 1 gives 3 % 3 = 0 and id 2 gives 4 % 3 = 1.
  if (cars_->empty()) return nullptr;
  // Each advert the next car of the catalogue, in turn.
  return &(*cars_)[static_cast<std::size_t>((advert.id() + cars_->size() - 1) % cars_->size())];
}

std::string AdvertPanel::AdvertisedCar(const services::Advert& advert) {
  const HouseCar* car = CarFor(advert);
  return car != nullptr ? car->name : std::string();
}

bool AdvertPanel::Handle(const SDL_Event& event, engine::Vector2 size, services::AdNetwork& network) {
  if (network.onScreen() == nullptr) {
    // Clears flags left by the last advert, so the next one does not start with a lit or pressed
    // button.
    hover_ = pressed_ = false;
    return false;
  }
  const bool over = SecondsLeft(network) <= 0;
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
          // Before the end it is left early: nothing is paid.
          if (over) {
            network.Finish();
          } else {
            network.Skip();
          }
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
          if (over) network.Finish();
          break;
        default:
          break;
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
        if (over) {
          network.Finish();
        } else {
          network.Skip();
        }
      } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A && over) {
        network.Finish();
      }
      return true;
    case SDL_MOUSEMOTION:
      hover_ = over && CloseAt({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, size);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // A press made during the countdown is stored as false. Letting go after the end then does
      // not close the advert; the click has to begin once the button is there.
      pressed_ = over && CloseAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, size);
      return true;
    case SDL_MOUSEBUTTONUP: {
      // The press is cleared before the test, so a release outside the box also ends it.
      const bool was = pressed_;
      pressed_ = false;
      if (was && over && CloseAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, size)) {
        network.Finish();
      }
      return true;
    }
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.9 across a 1280 wide window is
      // pixel 1152. Touch keeps no press state: only where the finger lifts counts.
      const engine::Vector2 p{event.tfinger.x * size.x, event.tfinger.y * size.y};
      if (over && CloseAt(p, size)) network.Finish();
      return true;
    }
    // Taken without any action, so that half of a key press or gesture does not reach what lies
    // under the advert.
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
      return true;
    default:
      // Other events, such as quitting or resizing, stay with the caller even while an advert is
      // up.
      return false;
  }
}

void AdvertPanel::Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 size, services::AdNetwork& network) {
  const services::Advert* advert = network.onScreen();
  if (advert == nullptr) return;
  const double left = SecondsLeft(network);
  const bool rewarded = advert->kind() == services::AdKind::Rewarded;
  const float u = std::max(0.5F, size.y / 720.0F);
  const float cx = size.x / 2;
  list.AddRectFilledMultiColor({0, 0}, {size.x, size.y}, kBackTop, kBackTop, kBackBottom, kBackBottom);
  list.AddRectFilled({0, size.y * 0.70F}, {size.x, size.y * 0.70F + 6 * u}, kStripe);

  Centred(list, fonts, 16 * u, false, cx, 24 * u, kSoftText, Phrase("anuncioTitulo"));
  Centred(list, fonts, 42 * u, true, cx, 70 * u, kStripe, "AUTÓDROMO");

  if (const HouseCar* car = CarFor(*advert)) {
    // The car side on, in its factory paint.
    const float w = 520 * u;
    const float h = 110 * u;
    const float x = cx - w / 2;
    const float ground = size.y * 0.70F - 4 * u;
    const ImU32 paint = ToColour(car->body);
    // Painting order matters from here: body, cabin, glass over the cabin, then wheels over the
    // body. Heights are fractions of h measured up from ground.
    list.AddRectFilled({x, ground - h * 0.62F}, {x + w, ground - h * 0.12F}, paint, 18 * u);
    list.AddQuadFilled({x + w * 0.22F, ground - h * 0.6F}, {x + w * 0.34F, ground - h}, {x + w * 0.66F, ground - h},
                       {x + w * 0.80F, ground - h * 0.6F}, paint);
    list.AddQuadFilled({x + w * 0.27F, ground - h * 0.62F}, {x + w * 0.36F, ground - h * 0.92F},
                       {x + w * 0.64F, ground - h * 0.92F}, {x + w * 0.75F, ground - h * 0.62F}, kGlass);
    for (const float at : {0.2F, 0.8F}) {
      // The tyre's lowest point is 0.22h - 0.14h = 0.08h below ground. With u = 1 that is 8.8
      // pixels, which passes the 4 pixel gap and rests within the 6 pixel stripe.
      list.AddCircleFilled({x + w * at, ground - h * 0.14F}, h * 0.22F, kWheel, 24);
      list.AddCircleFilled({x + w * at, ground - h * 0.14F}, h * 0.10F, kSoftText, 16);
    }
    Centred(list, fonts, 64 * u, true, cx, size.y * 0.70F + 24 * u, PanelButton::kText, car->name);
    Centred(list, fonts, 26 * u, false, cx, size.y * 0.70F + 100 * u, kSoftText,
            Phrase("anuncioCarro") + "  ·  " + car->classe + "  ·  " + std::to_string(car->potencia) + " cv");
  }

  // The countdown is right-aligned to the close box, in the place the button takes later. The
  // return below keeps the button from being drawn while Handle would still ignore it.
  if (left > 0) {
    // A whole second shown until it has fully gone.
    const int seconds = static_cast<int>(std::ceil(left));
    const std::string count =
        Phrase(rewarded ? "anuncioRecompensaEm" : "anuncioFecharEm") + " " + std::to_string(seconds) + " s";
    const engine::Rect b = CloseBox(size);
    ImFont* font = fonts.Pick(26 * u, true);
    const ImVec2 extent = font->CalcTextSizeA(26 * u, 1e9F, 0, count.c_str());
    list.AddText(font, 26 * u, {b.x + b.width - extent.x, b.y + (b.height - extent.y) / 2}, PanelButton::kText,
                 count.c_str());
    if (rewarded) {
      Centred(list, fonts, 16 * u, false, cx, size.y - 30 * u, kSoftText, Phrase("anuncioSairSemRecompensa"));
    }
    return;
  }
  // Pressed wins over hover, since both flags can be set at once.
  const PanelButton::Look look =
      pressed_ ? PanelButton::Look::Pressed : (hover_ ? PanelButton::Look::Hover : PanelButton::Look::Normal);
  PanelButton::Draw(list, fonts, CloseBox(size), Phrase("anuncioFechar"), u, look, true);
}
