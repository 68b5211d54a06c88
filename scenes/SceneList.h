#pragma once
// The game's build list: the boot scene at index 0, the main menu at 1, and
// the race scenes at the build indexes the track catalogue gives them (2 to
// 9, in menu order). The loading screen, the track menu's scene numbers and
// the saved "idcena" all count on these indexes.

#include <vector>

#include "engine/Scene.h"

class SceneList {
 public:
  static constexpr int kBootIndex = 0;
  static constexpr int kMenuIndex = 1;

  // A race scene whose catalogue index does not continue the list (a gap or
  // a repeat in a damaged catalogue) is logged and left out, so no index is
  // ever given to the wrong scene.
  [[nodiscard]] static std::vector<engine::SceneDefinition> Build();
};
