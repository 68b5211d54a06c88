/*
 * Multiplies the graphic's own colour by its control's tint, but only while that control still
 * targets this graphic.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Selectable.h"

namespace engine {

Color Graphic::drawColor() const {
  const Selectable* control = tintedBy_.get();
  if (control == nullptr || control->targetGraphic() != this) return color;
  const Color tint = control->currentColor();
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace engine
