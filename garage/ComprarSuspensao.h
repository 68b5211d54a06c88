#pragma once
// The suspension shop: adjustable suspension is bought once per car. Until
// it is bought the garage's suspension button opens the purchase panel;
// afterwards the settings panel (the kit's camber, offset and travel
// sliders, saved by the tuning store's SaveSuspensao).
//
// Both operations read the shown car's bought flag from the store, so a
// panel left open while the dealership moved to another car, or a second
// tap, never charges for what that car already has.

#include "engine/Component.h"
#include "engine/Object.h"
#include "garage/CarBluePrint.h"

namespace engine {
class SceneObject;
}  // namespace engine

class ComprarSuspensao : public engine::Component {
 public:
  static constexpr int kDefaultPrice = 2800;

  engine::Ref<engine::SceneObject> painelComprarSusp;
  engine::Ref<engine::SceneObject> painelConfigSusp;
  engine::Ref<engine::SceneObject> pnlPersonalizaçãoEste;
  int qntDinheiro = 0;
  int valorSuspensao = kDefaultPrice;
  bool comprouSuspensao = false;
  CarBluePrint c;

  void suspensao();
  void comprarSuspensao();

  void Shown() override;

 private:
  // Reads the dealership's car on show and its flag; false when there is none.
  bool ReadShownCar();
};
