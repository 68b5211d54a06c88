#pragma once
// The custom-wheel shop (see WheelShop). A custom wheel's identifier is its
// position in the custom catalogue and in the paint shop's custom-wheel
// table; its colour on a car is stored under identifier, carIdentifierNuvem
// and "ColorRodaPersonalizada" with nothing between the two numbers, so
// wheel 1 on car 12 and wheel 11 on car 2 share a colour key. Saves and
// cloud records already hold keys of that form, so it stays.

#include <string>

#include "appearance/WheelShop.h"
#include "progress/SaveKeys.h"

class ComprarRoda final : public WheelShop {
 public:
  ComprarRoda()
      : WheelShop(kCustom, {SaveKeys::kSelectedRoda2Suffix, SaveKeys::kRodaComprada2Suffix},
                  {SaveKeys::kSelectedRodaOriginalSuffix, SaveKeys::kRodaCompradaOriginalSuffix}) {}

  engine::Ref<engine::SceneObject> PnlPersonalizaçãoEste;  // the panel to return to
  engine::Ref<engine::SceneObject> PnlRodaSelection;       // the shop panel
  bool rodaComprada = false;
  std::string rodaIdentifierInicial = "0";

  // The custom wheel's colour key (see above).
  [[nodiscard]] static std::string CustomColourKey(const std::string& identifier, int carIdentifierNuvem);

 protected:
  [[nodiscard]] const std::vector<DRV_ChangableWheels::Entry>* Catalogue() const override;
  [[nodiscard]] const WheelModel* ShownModel(int position) const override;
  [[nodiscard]] const WheelModel* FittedModel(int identifier) const override;
  [[nodiscard]] const WheelModel* OtherKindModel(int identifier) const override;
  [[nodiscard]] bool WearsThisKind(int kind) const override { return kind == kFactory || kind == kCustom; }
  [[nodiscard]] std::string ColourKey(const ComprouRodaBluePrint& entry) const override;
  [[nodiscard]] std::string InitialColourKey() const override;
  [[nodiscard]] const RodaPersonalizadaBluePrint* Materials(const ApplyColor& paint, int wheel) const override;
  void SetInitial(const ComprouRodaBluePrint& entry) override;
  void StoreChoice(const std::string& /*name*/, const ComprouRodaBluePrint& /*entry*/) override {}
  void SetBought(bool bought) override { rodaComprada = bought; }
  [[nodiscard]] engine::SceneObject* ShopPanel() const override { return PnlRodaSelection.get(); }
  [[nodiscard]] engine::SceneObject* ReturnPanel() const override { return PnlPersonalizaçãoEste.get(); }
};
