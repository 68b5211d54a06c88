#pragma once
// The root of a UI: a 1920×1080 surface whose elements are drawn in
// tree order (a parent before its children, later siblings on top).
// Canvases are drawn in ascending drawOrder (an overlay above the menu has
// a higher one), ties in creation order. A canvas inside another is drawn as
// part of it unless overrideSorting gives it a layer of its own.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class UiElement;

class Canvas final : public Component {
 public:
  static constexpr float kWidth = 1920.0F;
  static constexpr float kHeight = 1080.0F;

  // A root object carrying a full-size UiRect (pivot at the top left,
  // so its children's positions are canvas pixels) and a Canvas.
  static Canvas& Create(std::string name, int drawOrder = 0);

  int drawOrder = 0;
  bool overrideSorting = false;

  // Every active, enabled UI element of every active, enabled canvas, in the
  // order drawn: the last one is on top.
  [[nodiscard]] static std::vector<UiElement*> DrawOrder();

 private:
  [[nodiscard]] bool drawsOnItsOwn() const;
  void Collect(const SceneObject& object, std::vector<UiElement*>& out) const;
};

}  // namespace engine
