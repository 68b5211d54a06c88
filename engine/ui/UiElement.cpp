/*
 * Looks up an element's rectangle and canvas on each call instead of caching them, so later
 * component changes are seen.
 */
#include "engine/ui/UiElement.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect* UiElement::uiRect() const { return Find<UiRect>(); }

Rect UiElement::canvasRect() const {
  const UiRect* rt = uiRect();
  return rt != nullptr ? rt->canvasRect() : Rect{};
}

Canvas* UiElement::canvas() const { return FindAbove<Canvas>(); }

}  // namespace engine
