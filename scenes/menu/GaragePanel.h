#pragma once
// The garage: the dealership (DRV_CarSelectionExample) with its showroom of
// every car of the catalogue, the kit's scene manager and camera, and the
// dealership screen "pnlLojaCarros" with the figures, balance, browse, buy,
// confirm, rent and back buttons.

struct MenuContext;

class GaragePanel {
 public:
  static void Build(MenuContext& context);
};
