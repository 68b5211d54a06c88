#pragma once
// The one place where the game is put together across its layers: each port
// a lower layer declares (a small interface with a do-nothing default, kept
// per engine) is filled here with the layer that serves it.
//
//   RacingOnline    (racing: leaderboards, cloud uploads, stored password) <- online/OnlineRacing
//   GarageServices  (garage: cloud uploads, paint shop)                <- scenes/GarageLinks
//   MonetizationServices (monetization: advert rewards, profile upload) <- scenes/MonetizationLinks
//
// The wheel and paint shops raise WheelShop::WheelDataChanged and
// ApplyColor::ColorDataChanged; the scene's UserProfile listens to them.
//
// A port no layer serves yet keeps its default, so every call through it does
// nothing, exactly as when the game runs offline.

namespace engine {
class Engine;
}  // namespace engine

class GameWiring {
 public:
  // Fills this engine's ports; called once, before the first scene loads.
  static void Wire(engine::Engine& engine);
};
