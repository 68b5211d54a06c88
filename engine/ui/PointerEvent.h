#pragma once
// One pointer (the mouse, or one finger) as the router reports it to the
// targets. Positions are canvas pixels, origin at the top left: y grows
// downwards, so a drag towards the top of the screen has a negative delta.y.

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
  // The mouse is kMousePointer; fingers are 0, 1, ...
  static constexpr int kMousePointer = -1;

  int finger = kMousePointer;
  PointerButton button = PointerButton::Left;
  Vector2 position;   // now
  Vector2 delta;      // since the previous event of this pointer
  Vector2 pressedAt;  // where it went down
  bool dragging = false;
  // Whether a drag waits for the pointer to move the router's threshold from
  // where it went down. A target clears it in DragArmed to follow the pointer
  // at once (a slider).
  bool waitsForThreshold = true;
  // Still a click if released over the pressed control.
  bool mayClick = false;
  // The object the pointer went down on that takes the press, the one it
  // drags, and the object of the topmost raycast target under it now.
  Ref<SceneObject> pressedObject;
  Ref<SceneObject> draggedObject;
  Ref<SceneObject> hoveredObject;
};

}  // namespace engine
