#pragma once
// Routes pointer input to the UI. The front end (mouse, touch) and the script
// console report presses, moves and releases at canvas coordinates; the
// router finds the topmost raycast target under the point (the last one
// drawn: later siblings and canvases of higher sorting order are on top) and
// delivers, to that object or the nearest ancestor that takes each event (see
// PointerTarget):
//
//   press    Pressed; the pressed object is the one that took it (or the one
//            that would take a click); the object to drag (the nearest that
//            takes Dragged) gets DragArmed;
//   move     Entered / Left as the pointer crosses objects; once a pressed
//            pointer has moved dragThreshold pixels (at once, for a target
//            that asked so), DragBegan then Dragged on every move; a drag
//            taken by another object than the pressed one cancels the press
//            (Released, no click);
//   release  Released to the pressed object, Clicked when released over that
//            same object, DroppedOn to the object under it and DragEnded
//            after a drag; a lifted finger also leaves what it was over.
//
// Each pointer (the mouse, each finger) has its own press, drag and hover.
// One router per run: PointerRouter::current().

#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class UiElement;

class PointerRouter {
 public:
  // This run's router (one per engine).
  [[nodiscard]] static PointerRouter& current();

  // How far, in canvas pixels, a pressed pointer moves before a drag begins.
  int dragThreshold = 10;

  void PointerDown(Vector2 position, int finger = PointerEvent::kMousePointer,
                   PointerButton button = PointerButton::Left);
  void PointerMove(Vector2 position, int finger = PointerEvent::kMousePointer);
  void PointerUp(Vector2 position, int finger = PointerEvent::kMousePointer);
  // A press and a release at one point.
  void Tap(Vector2 position, int finger = PointerEvent::kMousePointer);
  // A press at `from`, `steps` moves in a straight line to `to`, a release there.
  void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = PointerEvent::kMousePointer);

  // The object of the topmost raycast target under the point, or nullptr.
  [[nodiscard]] SceneObject* HitTest(Vector2 position) const;
  // Every raycast target under the point, topmost first.
  [[nodiscard]] std::vector<UiElement*> HitTestAll(Vector2 position) const;
  // Whether the pointer is over a raycast target (the game ignores a touch
  // on the interface for driving).
  [[nodiscard]] bool IsOverInterface(int finger = PointerEvent::kMousePointer) const;
  [[nodiscard]] bool IsPointerDown(int finger = PointerEvent::kMousePointer) const;
  // What the router knows of a pointer, or nullptr when it never saw it.
  [[nodiscard]] const PointerEvent* pointer(int finger) const;

  [[nodiscard]] SceneObject* selectedObject() const { return selected_.get(); }
  void SetSelected(SceneObject* object) { selected_ = object; }

  // The nearest object from `start` up through its ancestors with a live
  // component that takes `kind`, or nullptr.
  [[nodiscard]] static SceneObject* TargetFor(SceneObject* start, PointerTarget::Kind kind);

  // Gives `event` to every live component of `target` that takes `kind`, in
  // component order; true when there was one. A target that throws is logged
  // and the others still get the event.
  static bool Send(SceneObject& target, PointerTarget::Kind kind, PointerEvent& event);

  // Send to TargetFor(start, kind); the object that got it, or nullptr.
  static SceneObject* SendUpwards(SceneObject* start, PointerTarget::Kind kind, PointerEvent& event);

 private:
  struct PointerState {
    PointerEvent data;
    bool pressed = false;
  };

  // Whether `o` has a live component that takes `kind`.
  [[nodiscard]] static bool Takes(const SceneObject& o, PointerTarget::Kind kind);
  PointerState& StateOf(int finger);
  // Sends Left to what the pointer left and Entered to what it is over now.
  static void UpdateHover(PointerEvent& data, SceneObject* now);
  void DeselectUnless(SceneObject* pressed);

  std::map<int, PointerState> pointers_;
  Ref<SceneObject> selected_;
};

}  // namespace engine
