#pragma once
// The mechanics side of the customisation screen ("pnlMecanica"): the
// upgrade shop built from data/parts.json (one row of level buttons per
// chain, the shared info texts and the two buy buttons), the suspension
// shop's button and its purchase and settings panels, and the kit's tuning
// menu "pnlAjustes" with its four panels.

namespace engine {
class SceneObject;
}  // namespace engine

struct MenuContext;

class WorkshopPanel {
 public:
  static void Build(MenuContext& context, engine::SceneObject& pnlMecanica);
};
