/*
 * Picks the tint for a control state and scales it by the multiplier.
 */
#include "engine/ui/StateColours.h"

namespace engine {

Color StateColours::ColorFor(ControlState state) const {
  Color c = normalColor;
  switch (state) {
    case ControlState::Normal:
      break;
    case ControlState::Highlighted:
      c = highlightedColor;
      break;
    case ControlState::Pressed:
      c = pressedColor;
      break;
    case ControlState::Selected:
      c = selectedColor;
      break;
    case ControlState::Disabled:
      c = disabledColor;
      break;
  }
  const float m = colorMultiplier;
  // Alpha is scaled along with the colour channels: a disabled alpha of 0.5 with a multiplier of 2
  // becomes fully opaque.
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

}  // namespace engine
