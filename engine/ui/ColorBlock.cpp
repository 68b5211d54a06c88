/*
 * Picks the tint for a control's state and applies the block's multiplier.
 */
#include "engine/ui/ColorBlock.h"

namespace engine {

Color ColorBlock::ColorFor(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = highlightedColor;
      break;
    case SelectionState::Pressed:
      c = pressedColor;
      break;
    case SelectionState::Selected:
      c = selectedColor;
      break;
    case SelectionState::Disabled:
      c = disabledColor;
      break;
  }
  const float m = colorMultiplier;
  // Alpha is scaled as well: with a multiplier of 2, the default disabled colour's alpha of 0.5
  // becomes 1, fully opaque.
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

}  // namespace engine
