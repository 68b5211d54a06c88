#pragma once
// What the advert rewards and the social reward ask of the layers beside
// them: renting the car the dealership shows (garage), unlocking the track
// the track menu shows (racing) and uploading the cloud profile (online).
// Those layers cannot be called from here directly; the game's wiring puts
// the one that serves them in the engine. The defaults do nothing, so a
// reward of that kind is simply not granted where nobody serves it.

namespace engine {
class Engine;
}  // namespace engine

class MonetizationServices {
 public:
  virtual ~MonetizationServices() = default;

  [[nodiscard]] static MonetizationServices& Of(engine::Engine& engine);
  [[nodiscard]] static MonetizationServices& Current();

  // Rents the car on show in the dealership for ten minutes.
  virtual void RentShownCar() {}
  // Unlocks, for free, the track the track menu shows, when the scene has a
  // track menu.
  virtual void UnlockShownTrack() {}
  // Uploads the cloud profile record (the coins, the social rewards).
  virtual void SetUserData() {}
};
