#pragma once
// The original-wheel shop (see WheelShop): the wheels of real cars. The
// shop shows them from DRV_ChangableWheelsOriginal and a car wears them from
// RodaOriginalSelecionada, both in the same order, so a wheel's identifier is
// its slider position. A car also stores the code of the original wheel it
// wears; its colour is stored under the code, the car's name and
// "ColorRodaCompradaOri".

#include <string>

#include "appearance/WheelShop.h"
#include "progress/SaveKeys.h"

class ComprarRodaOriginal final : public WheelShop {
 public:
  ComprarRodaOriginal()
      : WheelShop(kOriginal, {SaveKeys::kSelectedRodaOriginalSuffix, SaveKeys::kRodaCompradaOriginalSuffix},
                  {SaveKeys::kSelectedRoda2Suffix, SaveKeys::kRodaComprada2Suffix}) {}

  engine::Ref<engine::SceneObject> PnlRodas;         // the panel to return to
  engine::Ref<engine::SceneObject> PnlRodaOriginal;  // the shop panel
  bool rodaCompradaOriginal = false;
  std::string compradoSiglaRodaInicial = "clioR";

 protected:
  [[nodiscard]] const std::vector<DRV_ChangableWheels::Entry>* Catalogue() const override;
  [[nodiscard]] const WheelModel* ShownModel(int position) const override;
  [[nodiscard]] const WheelModel* FittedModel(int identifier) const override;
  [[nodiscard]] const WheelModel* OtherKindModel(int identifier) const override;
  [[nodiscard]] bool WearsThisKind(int kind) const override { return kind == kOriginal; }
  [[nodiscard]] std::string ColourKey(const ComprouRodaBluePrint& entry) const override;
  [[nodiscard]] std::string InitialColourKey() const override;
  [[nodiscard]] const RodaPersonalizadaBluePrint* Materials(const ApplyColor& paint, int wheel) const override;
  void SetInitial(const ComprouRodaBluePrint& entry) override { compradoSiglaRodaInicial = entry.compradoSigla; }
  void StoreChoice(const std::string& name, const ComprouRodaBluePrint& entry) override;
  void SetBought(bool bought) override { rodaCompradaOriginal = bought; }
  [[nodiscard]] engine::SceneObject* ShopPanel() const override { return PnlRodaOriginal.get(); }
  [[nodiscard]] engine::SceneObject* ReturnPanel() const override { return PnlRodas.get(); }
};
