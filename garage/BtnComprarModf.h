#pragma once
// The upgrade shop's shared buy / install / uninstall buttons: they run the
// transaction of the part selected last, on the player's car.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

class BtnComprarModf : public engine::Component {
 public:
  engine::Ref<engine::Text> infoPecaTxt;       // caption of the engine-part button
  engine::Ref<engine::Text> infoPecaFreioTxt;  // caption of the brake button

  [[nodiscard]] static BtnComprarModf* Instance();

  void btnCompra();
  void btnCompraFreio();

  void Wake() override;
  void Shown() override;
  void Tick() override;
  void Teardown() override;

 private:
  // The language the chosen part's texts were last shown in: after a change
  // on the settings screen the shop shows them again in the new one.
  void FollowLanguage();
  int shownLanguage_ = -1;
};
