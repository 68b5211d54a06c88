#pragma once
// The paint shop inside the customization screen's looks panel
// ("pnlEstetica"): the start panel with one button per target, the picker
// panel "pnlPintEspecifico" (picker mzp) with the buy and back buttons of the
// body, the wheels and the calipers, and the tint panel "pnlInsulfilm"
// (picker mzp2). The paint shop itself (ApplyColor) sits on an object of its
// own that stays active, so it previews every frame and is found when the
// dealership registers a car. Built after the customization screen.

struct MenuContext;

class PaintPanel {
 public:
  static void Build(MenuContext& context);
};
