#pragma once
// The track menu "painelMapa": one card per track of the catalogue, in menu
// order, with its buy, advert, select and ranking buttons (MapSelection), and
// for each track a layout panel with one button per drivable (start, layout)
// pair. A pair button stores the whole race choice, the track, the scene, the
// start and the layout, each a fixed argument, and opens the race behind the
// loading screen; so no number of an earlier choice is ever left behind.

struct MenuContext;

class TrackMenuPanel {
 public:
  static void Build(MenuContext& context);
};
