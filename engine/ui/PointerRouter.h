#pragma once
// Routes pointer input to the UI. The front end (mouse, touch) and the script
// console report presses, moves and releases at canvas coordinates; the event
// system finds the topmost raycast target under the point (the last one drawn:
// later siblings and canvases of higher sorting order are on top) and
// delivers, to that object or the nearest ancestor that handles each event:
//
//   press    pointer-down; the pressed object is the one that handled it (or
//            the one that would handle a click); the object to drag is
//            told it may be dragged;
//   move     enter/exit as the pointer crosses objects; once a pressed
//            pointer has moved pixelDragThreshold pixels (at once, for a
//            handler that asked so), begin-drag then drag on every move; a
//            drag taken by another object than the pressed one cancels the
//            press (pointer-up, no click);
//   release  pointer-up to the pressed object, a click when released over
//            that same object, a drop on the object under it and end-drag
//            after a drag; a lifted finger also leaves what it was over.
//
// Each pointer id (the mouse, each finger) has its own press, drag and hover.
// One event system per run: PointerRouter::current().

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class UiElement;

class PointerRouter {
 public:
  // This run's event system (one per engine).
  [[nodiscard]] static PointerRouter& current();

  int pixelDragThreshold = 10;

  void PointerDown(Vector2 position, int pointerId = PointerEvent::kMousePointer,
                   PointerButton button = PointerButton::Left);
  void PointerMove(Vector2 position, int pointerId = PointerEvent::kMousePointer);
  void PointerUp(Vector2 position, int pointerId = PointerEvent::kMousePointer);
  // A press and a release at one point.
  void Tap(Vector2 position, int pointerId = PointerEvent::kMousePointer);
  // A press at `from`, `steps` moves in a straight line to `to`, a release there.
  void Drag(Vector2 from, Vector2 to, int steps = 10, int pointerId = PointerEvent::kMousePointer);

  // The object of the topmost raycast target under the point, or nullptr.
  [[nodiscard]] SceneObject* HitTest(Vector2 position) const;
  // Every raycast target under the point, topmost first.
  [[nodiscard]] std::vector<UiElement*> HitTestAll(Vector2 position) const;
  // Whether the pointer is over a raycast target (the game ignores a touch
  // on the interface for driving).
  [[nodiscard]] bool IsPointerOverObject(int pointerId = PointerEvent::kMousePointer) const;
  [[nodiscard]] bool IsPointerDown(int pointerId = PointerEvent::kMousePointer) const;
  // What the event system knows of a pointer, or nullptr when it never saw it.
  [[nodiscard]] const PointerEvent* pointer(int pointerId) const;

  [[nodiscard]] SceneObject* selectedObject() const { return selected_.get(); }
  void SetSelected(SceneObject* object) { selected_ = object; }

  // The nearest object from `start` up through its ancestors with an
  // active, enabled component implementing Handler, or nullptr.
  template <class Handler>
  [[nodiscard]] static SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = Parent(*o)) {
      if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
  }

  // Calls `fn` on every active, enabled component of `target` implementing
  // Handler, in component order; true when there was one. A handler that
  // throws is logged and the others still run.
  template <class Handler, class Fn>
  static bool Execute(SceneObject& target, Fn&& fn) {
    bool any = false;
    for (Handler* h : target.FindAll<Handler>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (c == nullptr || !c->isLive()) continue;
      any = true;
      Guarded(*c, [&fn, h] { fn(*h); });
    }
    return any;
  }

  // Execute on the nearest handler from `start` upwards; the object that
  // handled it, or nullptr.
  template <class Handler, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn) {
    SceneObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr) Execute<Handler>(*target, fn);
    return target;
  }

 private:
  struct PointerState {
    PointerEvent data;
    bool pressed = false;
  };

  template <class Handler>
  static bool HasHandler(const SceneObject& o) {
    for (Handler* h : o.FindAll<Handler>()) {
      if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->isLive()) return true;
    }
    return false;
  }
  static SceneObject* Parent(const SceneObject& o);
  static void Guarded(const Component& handler, const std::function<void()>& call);

  PointerState& StateOf(int pointerId);
  // Sends exit to what the pointer left and enter to what it is over now.
  static void UpdateHover(PointerEvent& data, SceneObject* now);
  void DeselectUnless(SceneObject* pressed);

  std::map<int, PointerState> pointers_;
  Ref<SceneObject> selected_;
};

}  // namespace engine
