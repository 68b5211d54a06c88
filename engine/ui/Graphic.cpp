/*
 * Mixes a graphic's own colour with its control's tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Control.h"

namespace engine {

Color Graphic::drawColor() const {
  const Control* control = tintedBy_.get();
  // A control that now targets another graphic no longer tints this one.
  if (control == nullptr || control->targetGraphic() != this) return color;
  const Color tint = control->currentColor();
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace engine
