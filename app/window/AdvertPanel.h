#pragma once
// The advert on screen, as the window shows it: a full-screen panel of the
// game's own (a house advert for one of the catalogue's cars) with a
// countdown. Only when the countdown has run out does the close button show;
// closing then tells the network the advert was watched to the end, which is
// when a rewarded one pays. Esc (or the pad's B) during the countdown leaves
// the advert early, as a phone's back button does: the network hears it was
// skipped and nothing is paid. While an advert is on screen it takes every
// input, so nothing under it is pressed.
//
//   if (panel.Handle(event, windowSize, network)) continue;   // for each event
//   panel.Draw(list, fonts, windowSize, network);             // each frame, on top

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct ImDrawList;
class FontSet;

namespace services {
class AdNetwork;
class Advert;
}  // namespace services

class AdvertPanel {
 public:
  // How long an advert runs when its network does not say.
  static constexpr double kDefaultSeconds = 5.0;

  // One window event: true when the panel took it (an advert is on screen).
  bool Handle(const SDL_Event& event, engine::Vector2 windowSize, services::AdNetwork& network);
  void Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 windowSize, services::AdNetwork& network);

  // Seconds before the advert on screen may be closed; 0 when none is on screen.
  [[nodiscard]] double SecondsLeft(services::AdNetwork& network);
  // Where the close button is (shown only once the countdown is over).
  [[nodiscard]] static engine::Rect CloseBox(engine::Vector2 windowSize);
  // The catalogue car the advert with this number shows, "" when there are none.
  [[nodiscard]] std::string AdvertisedCar(const services::Advert& advert);

 private:
  struct HouseCar {
    std::string name;
    std::string classe;
    int potencia = 0;
    engine::Color body;
  };
  [[nodiscard]] const HouseCar* CarFor(const services::Advert& advert);
  [[nodiscard]] bool CloseAt(engine::Vector2 windowPixel, engine::Vector2 windowSize) const;

  std::optional<std::vector<HouseCar>> cars_;
  // The advert the panel's own countdown runs for (a network that keeps no time).
  std::uint64_t timedId_ = 0;
  double timedFrom_ = 0;
  bool hover_ = false;
  bool pressed_ = false;
};
