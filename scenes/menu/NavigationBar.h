#pragma once
// The menu's frame: the title bar with the title (and the balance the garage
// puts there), the section buttons down the left side, and, on a layer of its
// own that stays when the menu layer is hidden, the button that hides the
// menu to look at the car.

struct MenuContext;

class NavigationBar {
 public:
  // First, so every panel is drawn over the bar's background.
  static void BuildTitleBar(MenuContext& context);
  // Last, once every section panel exists.
  static void BuildSectionButtons(MenuContext& context);
};
