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
// One event system per run: EventSystem::current().

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiElement;

class EventSystem {
 public:
  // This run's event system (one per engine).
  [[nodiscard]] static EventSystem& current();

  int pixelDragThreshold = 10;

  void PointerDown(Vector2 position, int pointerId = PointerEventData::kMousePointer,
                   PointerButton button = PointerButton::Left);
  void PointerMove(Vector2 position, int pointerId = PointerEventData::kMousePointer);
  void PointerUp(Vector2 position, int pointerId = PointerEventData::kMousePointer);
  // A press and a release at one point.
  void Tap(Vector2 position, int pointerId = PointerEventData::kMousePointer);
  // A press at `from`, `steps` moves in a straight line to `to`, a release there.
  void Drag(Vector2 from, Vector2 to, int steps = 10, int pointerId = PointerEventData::kMousePointer);

  // The object of the topmost raycast target under the point, or nullptr.
  [[nodiscard]] GameObject* Raycast(Vector2 position) const;
  // Every raycast target under the point, topmost first.
  [[nodiscard]] std::vector<UiElement*> RaycastAll(Vector2 position) const;
  // Whether the pointer is over a raycast target (the game ignores a touch
  // on the interface for driving).
  [[nodiscard]] bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointer) const;
  [[nodiscard]] bool IsPointerDown(int pointerId = PointerEventData::kMousePointer) const;
  // What the event system knows of a pointer, or nullptr when it never saw it.
  [[nodiscard]] const PointerEventData* pointer(int pointerId) const;

  [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // The nearest object from `start` up through its ancestors with an
  // active, enabled component implementing Handler, or nullptr.
  template <class Handler>
  [[nodiscard]] static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = Parent(*o)) {
      if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
  }

  // Calls `fn` on every active, enabled component of `target` implementing
  // Handler, in component order; true when there was one. A handler that
  // throws is logged and the others still run.
  template <class Handler, class Fn>
  static bool Execute(GameObject& target, Fn&& fn) {
    bool any = false;
    for (Handler* h : target.GetComponents<Handler>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      any = true;
      Guarded(*c, [&fn, h] { fn(*h); });
    }
    return any;
  }

  // Execute on the nearest handler from `start` upwards; the object that
  // handled it, or nullptr.
  template <class Handler, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr) Execute<Handler>(*target, fn);
    return target;
  }

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
  };

  template <class Handler>
  static bool HasHandler(const GameObject& o) {
    for (Handler* h : o.GetComponents<Handler>()) {
      if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->isActiveAndEnabled()) return true;
    }
    return false;
  }
  static GameObject* Parent(const GameObject& o);
  static void Guarded(const Component& handler, const std::function<void()>& call);

  PointerState& StateOf(int pointerId);
  // Sends exit to what the pointer left and enter to what it is over now.
  static void UpdateHover(PointerEventData& data, GameObject* now);
  void DeselectUnless(GameObject* pressed);

  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
