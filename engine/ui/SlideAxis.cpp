/*
 * Converts between canvas points, fractions along a track and rectangles for four slide
 * directions. Callers find the area a part moves in with AreaOf or Track, read the pointer with
 * NormalizedAt, and place parts with Segment or CenteredAt. Nothing is stored between calls.
 */
#include "engine/ui/SlideAxis.h"

#include "engine/Transform.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"

namespace engine {

float SlideAxis::NormalizedAt(Rect track, SlideDirection d, Vector2 p) {
  const bool horizontal = IsHorizontal(d);
  const float length = horizontal ? track.width : track.height;
  // Avoids dividing by zero on a collapsed track.
  if (length <= 0.0F) return 0.0F;
  switch (d) {
    case SlideDirection::LeftToRight:
      return (p.x - track.x) / length;
    case SlideDirection::RightToLeft:
      // Measured back from the far edge: with x 100, width 200 and a pointer at 150, the result is
      // (300 - 150) / 200 = 0.75.
      return (track.x + track.width - p.x) / length;
    case SlideDirection::BottomToTop:  // the canvas's y grows downwards
      return (track.y + track.height - p.y) / length;
    case SlideDirection::TopToBottom:
      return (p.y - track.y) / length;
  }
  return 0.0F;
}

Rect SlideAxis::Segment(Vector2 size, SlideDirection d, float start, float end) {
  switch (d) {
    case SlideDirection::LeftToRight:
      return {size.x * start, 0, size.x * (end - start), size.y};
    case SlideDirection::RightToLeft:
      // The end of the range becomes the left edge: 0.25 to 0.5 of a width of 200 gives x 100 and
      // width 50.
      return {size.x * (1.0F - end), 0, size.x * (end - start), size.y};
    case SlideDirection::BottomToTop:
      return {0, size.y * (1.0F - end), size.x, size.y * (end - start)};
    case SlideDirection::TopToBottom:
      return {0, size.y * start, size.x, size.y * (end - start)};
  }
  return {};
}

Rect SlideAxis::CenteredAt(Vector2 size, SlideDirection d, float t, Vector2 box) {
  // A segment of zero length yields just the point at t, with the direction already taken into
  // account.
  const Rect line = Segment(size, d, t, t);
  if (IsHorizontal(d)) return {line.x - box.x / 2, (size.y - box.y) / 2, box.x, box.y};
  return {(size.x - box.x) / 2, line.y - box.y / 2, box.x, box.y};
}

UiRect* SlideAxis::AreaOf(const UiRect& part) {
  // Looks only at the immediate parent, so a part whose parent lacks a UiRect has no area.
  const Transform* parent = part.transform().parent();
  return parent != nullptr ? parent->sceneObject().Find<UiRect>() : nullptr;
}

Rect SlideAxis::Track(const UiElement& control, const UiRect* part) {
  if (part != nullptr) {
    if (const UiRect* area = AreaOf(*part)) return area->canvasRect();
  }
  return control.canvasRect();
}

}  // namespace engine
