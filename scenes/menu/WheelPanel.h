#pragma once
// The wheel shops inside the customization screen's looks panel
// ("pnlEstetica"): its button "btnRodas" opens "PnlRodas", which offers the
// custom-wheel shop "PnlRodaSelection" (ComprarRoda) and the original-wheel
// shop "PnlRodaOriginal" (ComprarRodaOriginal). Each shop is a strip along
// the bottom, so the car above shows the wheel under the slider: the slider
// "sliderRoda" with its position label, the buy button "btnComprarRoda"
// (its text the price), the select button "btnSelecionar" and the back
// button "btnVoltarRoda". Built after the paint shop.

struct MenuContext;

class WheelPanel {
 public:
  static void Build(MenuContext& context);
};
