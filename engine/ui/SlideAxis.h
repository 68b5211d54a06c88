#pragma once
// The geometry shared by the controls that slide along one axis (sliders,
// scrollbars): where a pointer falls along the track, and where the fill and
// the handle go for a value. Normalised positions run 0..1 from the start of
// the direction to its end.

#include "engine/Math.h"

namespace engine {

class UiRect;
class UiElement;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class SlideAxis {
 public:
  [[nodiscard]] static bool IsHorizontal(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft;
  }
  // Where `p` falls along `track` (not clamped); 0 for a track with no length.
  [[nodiscard]] static float NormalizedAt(Rect track, SlideDirection d, Vector2 p);
  // The part of an area of `size` between `start` and `end` along the
  // direction, across all of it; relative to the area's top-left corner.
  [[nodiscard]] static Rect Segment(Vector2 size, SlideDirection d, float start, float end);
  // A box of `box` centred at `t` along the direction and across the area.
  [[nodiscard]] static Rect CenteredAt(Vector2 size, SlideDirection d, float t, Vector2 box);

  // The area a part (fill, handle) moves in: its parent's UiRect, or
  // nullptr when it has none.
  [[nodiscard]] static UiRect* AreaOf(const UiRect& part);
  // The track a pointer is read against: the area of `part` when there is
  // one, else the control's own rectangle.
  [[nodiscard]] static Rect Track(const UiElement& control, const UiRect* part);
};

}  // namespace engine
