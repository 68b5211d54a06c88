/*
 * Finds an element's rectangle and canvas by a fresh component lookup on each call, so no cached
 * pointer has to be kept up to date.
 */
#include "engine/ui/UiElement.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiElement::rectTransform() const { return GetComponent<RectTransform>(); }

Rect UiElement::canvasRect() const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr ? rt->canvasRect() : Rect{};
}

Canvas* UiElement::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
