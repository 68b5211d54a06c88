#pragma once
// The garage: the dealership (DRV_CarSelectionExample) with its showroom of
// every car of the catalogue, the kit's scene manager and camera, and the
// dealership screen "pnlLojaCarros" with the figures, balance, browse, buy,
// confirm, rent and back buttons, and the rental component (AlugarCarro).

struct MenuContext;

class GaragePanel {
 public:
  static void Build(MenuContext& context);
  // The rental's companion on the section buttons that open the dealership
  // and the track menu; run once the section buttons exist.
  static void BindSectionButtons(MenuContext& context);
};
