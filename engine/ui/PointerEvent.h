#pragma once
// One pointer (the mouse, or one finger) as the event system reports it to
// the handlers. Positions are canvas pixels, origin at the top left: y grows
// downwards, so a drag towards the top of the screen has a negative delta.y.

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
  // The mouse is kMousePointer; fingers are 0, 1, ...
  static constexpr int kMousePointer = -1;

  int pointerId = kMousePointer;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // now
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;
  // Whether a drag waits for the pointer to move the event system's threshold
  // from where it went down. A handler of OnInitializePotentialDrag clears it
  // to follow the pointer at once (a slider).
  bool useDragThreshold = true;
  // Still a click if released over the pressed control.
  bool eligibleForClick = false;
  // The object the pointer went down on that handles it, the one it drags,
  // and the topmost raycast target under it now.
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> pointerDrag;
  Ref<SceneObject> pointerEnter;
};

}  // namespace engine
