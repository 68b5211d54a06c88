#pragma once
// The advertising network as the game sees it: load an advert for an advert
// unit through a loader, show it, destroy it. Each engine has one network,
// the simulated one unless a test or the front end installs another.
//
// What the viewer does with the advert on screen (watching it to the end or
// closing it early) comes from outside the game: the window's advert panel,
// or the script console.

#include <memory>
#include <string>

#include "services/AdLoader.h"
#include "services/Advert.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // This engine's network, made as a SimulatedAdNetwork on first use.
  [[nodiscard]] static AdNetwork& Of(engine::Engine& engine);
  [[nodiscard]] static AdNetwork& Current();
  // Puts `network` in this engine's place; nullptr brings back a fresh
  // simulated one on the next use.
  static void Install(engine::Engine& engine, std::shared_ptr<AdNetwork> network);

  // Starts loading one advert of the loader's kind; the answer arrives on
  // the loader later. Throws std::invalid_argument for an empty unit.
  virtual void Load(const std::shared_ptr<AdLoader>& loader, const std::string& unit) = 0;
  // Puts a ready advert on screen (shown, counted); anything else fails to
  // show, with the reason on its onShowFailed.
  virtual void Show(std::shared_ptr<Advert> advert) = 0;
  // Ends the advert: taken off the screen without a word, and it raises no
  // more events.
  virtual void Destroy(Advert& advert) = 0;

  // The advert on screen, nullptr when none.
  [[nodiscard]] virtual Advert* onScreen() const = 0;
  // The viewer watched the advert on screen to the end (a rewarded one
  // pays), or closed it early (nothing is paid). False when none is on
  // screen.
  virtual bool Finish() = 0;
  virtual bool Skip() = 0;
};

}  // namespace services
