#pragma once
// The colours a control's target graphic is tinted with in each of its
// states, and how fast it changes between them. The game reads a control's
// block, changes a colour and writes the whole block back.

#include "engine/Math.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

struct StateColours {
  Color normalColor = Color::white();
  Color highlightedColor{0.96F, 0.96F, 0.96F, 1.0F};
  Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
  Color selectedColor{0.96F, 0.96F, 0.96F, 1.0F};
  Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
  // Scales every colour (brighter than white above 1); the result is clamped.
  float colorMultiplier = 1.0F;
  // Seconds, unscaled, a change of state takes to show.
  float fadeDuration = 0.1F;

  // The state's colour × colorMultiplier, clamped to 0..1.
  [[nodiscard]] Color ColorFor(ControlState state) const;

  friend constexpr bool operator==(const StateColours&, const StateColours&) = default;
};

}  // namespace engine
