#pragma once
// The base of everything drawn or touched on a canvas: pictures and texts
// (Graphic) and the controls (Control). An element needs a UiRect
// on its object to have a place; only elements under a Canvas are drawn and
// hit by the pointer.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class UiRect;

class UiElement : public Component {
 public:
  // The pointer hits this element (and so it blocks what lies below). A
  // label over a button usually clears it.
  bool takesPointer = true;

  [[nodiscard]] UiRect* uiRect() const;
  // Where it is on the canvas; an empty rectangle without a UiRect.
  [[nodiscard]] Rect canvasRect() const;
  // The nearest canvas above it (or on its object), or nullptr.
  [[nodiscard]] Canvas* canvas() const;
};

}  // namespace engine
