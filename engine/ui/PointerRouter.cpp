/*
 * Turns presses, moves and releases into calls on the pointer targets of scene objects. A press
 * runs a hit test, walks up from the hit to find which objects take the press and the drag, and
 * stores both in that pointer's state; later moves and the release work from those stored objects
 * rather than searching for them again. Every call to a target goes through Send, which checks
 * that the component is live and catches what it throws. Targets receive the stored event itself,
 * so whatever they change in it steers the steps that follow.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

SceneObject* Parent(const SceneObject& o) {
  const Transform* p = o.transform().parent();
  return p != nullptr ? &p->sceneObject() : nullptr;
}

// An object and its ancestors, nearest first.
std::vector<SceneObject*> Chain(SceneObject* o) {
  std::vector<SceneObject*> out;
  for (Transform* t = o != nullptr ? &o->transform() : nullptr; t != nullptr; t = t->parent()) {
    out.push_back(&t->sceneObject());
  }
  return out;
}

bool Contains(const std::vector<SceneObject*>& list, const SceneObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

// The nearest object from `start` upwards for which `fits` holds, or nullptr.
template <class Fits>
SceneObject* Nearest(SceneObject* start, const Fits& fits) {
  for (SceneObject* o = start; o != nullptr; o = Parent(*o)) {
    if (fits(*o)) return o;
  }
  return nullptr;
}

bool HasLiveControl(const SceneObject& o) {
  const std::vector<Control*> controls = o.FindAll<Control>();
  return std::any_of(controls.begin(), controls.end(), [](const Control* c) { return c->isLive(); });
}

// The live component behind a target, or nullptr when it is not live (or not
// a component at all).
Component* LiveComponent(PointerTarget& target) {
  // PointerTarget is not a Component itself, so this casts across to the other base of the same
  // object.
  auto* c = dynamic_cast<Component*>(&target);
  return c != nullptr && c->isLive() ? c : nullptr;
}

void Deliver(PointerTarget& target, PointerTarget::Kind kind, PointerEvent& event) {
  switch (kind) {
    case PointerTarget::kEntered:
      target.Entered(event);
      break;
    case PointerTarget::kLeft:
      target.Left(event);
      break;
    case PointerTarget::kPressed:
      target.Pressed(event);
      break;
    case PointerTarget::kReleased:
      target.Released(event);
      break;
    case PointerTarget::kClicked:
      target.Clicked(event);
      break;
    case PointerTarget::kDragArmed:
      target.DragArmed(event);
      break;
    case PointerTarget::kDragBegan:
      target.DragBegan(event);
      break;
    case PointerTarget::kDragged:
      target.Dragged(event);
      break;
    case PointerTarget::kDragEnded:
      target.DragEnded(event);
      break;
    case PointerTarget::kDroppedOn:
      target.DroppedOn(event);
      break;
  }
}

}  // namespace

PointerRouter& PointerRouter::current() { return Engine::current().Get<PointerRouter>(); }

// ---- delivery

bool PointerRouter::Takes(const SceneObject& o, PointerTarget::Kind kind) {
  for (PointerTarget* t : o.FindAll<PointerTarget>()) {
    if (LiveComponent(*t) != nullptr && t->Takes(kind)) return true;
  }
  return false;
}

SceneObject* PointerRouter::TargetFor(SceneObject* start, PointerTarget::Kind kind) {
  return Nearest(start, [kind](const SceneObject& o) { return Takes(o, kind); });
}

bool PointerRouter::Send(SceneObject& target, PointerTarget::Kind kind, PointerEvent& event) {
  bool any = false;
  for (PointerTarget* t : target.FindAll<PointerTarget>()) {
    // Liveness is tested right before each delivery, so a component switched off by an earlier one
    // in this loop is passed over.
    Component* c = LiveComponent(*t);
    if (c == nullptr || !t->Takes(kind)) continue;
    any = true;
    // A throwing target must not keep the event from the others.
    try {
      Deliver(*t, kind, event);
    } catch (const std::exception& e) {
      Log::Error(std::string("pointer event handler threw: ") + e.what(), c);
    } catch (...) {
      Log::Error("pointer event handler threw an unknown exception", c);
    }
  }
  return any;
}

SceneObject* PointerRouter::SendUpwards(SceneObject* start, PointerTarget::Kind kind, PointerEvent& event) {
  SceneObject* target = TargetFor(start, kind);
  if (target != nullptr) Send(*target, kind, event);
  return target;
}

// ---- raycasts

std::vector<UiElement*> PointerRouter::HitTestAll(Vector2 position) const {
  std::vector<UiElement*> hits;
  const std::vector<UiElement*> drawn = Canvas::DrawOrder();
  // Draw order runs from bottom to top, so walking it backwards puts the topmost element first,
  // which HitTest relies on.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if ((*it)->takesPointer && (*it)->canvasRect().Contains(position)) hits.push_back(*it);
  }
  return hits;
}

SceneObject* PointerRouter::HitTest(Vector2 position) const {
  const std::vector<UiElement*> hits = HitTestAll(position);
  return hits.empty() ? nullptr : &hits.front()->sceneObject();
}

bool PointerRouter::IsOverInterface(int finger) const {
  // Reads the hover stored by the last press, move or release instead of testing again; a lifted
  // finger therefore counts as over nothing.
  const PointerEvent* data = pointer(finger);
  return data != nullptr && data->hoveredObject.get() != nullptr;
}

bool PointerRouter::IsPointerDown(int finger) const {
  const auto it = pointers_.find(finger);
  return it != pointers_.end() && it->second.pressed;
}

const PointerEvent* PointerRouter::pointer(int finger) const {
  const auto it = pointers_.find(finger);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// ---- pointer input

PointerRouter::PointerState& PointerRouter::StateOf(int finger) {
  // Map nodes stay put while other pointers come and go, so a target that
  // feeds another pointer never moves this one's state.
  PointerState& state = pointers_[finger];
  // A new entry starts out with the mouse's id, so the real one is written here.
  state.data.finger = finger;
  return state;
}

void PointerRouter::UpdateHover(PointerEvent& data, SceneObject* now) {
  SceneObject* before = data.hoveredObject.get();
  if (before == now) return;
  const std::vector<SceneObject*> left = Chain(before);
  const std::vector<SceneObject*> entered = Chain(now);
  // Stored before anything is sent, so targets already see the new object in the event.
  data.hoveredObject = now;
  for (SceneObject* o : left) {
    // Ancestors shared by both chains hear nothing: going from one child of a panel to its sibling
    // sends Left to the first child and Entered to the second, while the panel stays entered.
    if (!Contains(entered, o)) Send(*o, PointerTarget::kLeft, data);
  }
  for (SceneObject* o : entered) {
    if (!Contains(left, o)) Send(*o, PointerTarget::kEntered, data);
  }
}

// A press anywhere but on the selected control takes the selection away;
// a control that is pressed selects itself.
void PointerRouter::DeselectUnless(SceneObject* pressed) {
  // Compares controls, not the object hit, so pressing a label inside the selected control keeps
  // it selected. A press on empty space finds no control and clears the selection.
  SceneObject* control = Nearest(pressed, HasLiveControl);
  if (control != selected_.get()) selected_ = nullptr;
}

void PointerRouter::PointerDown(Vector2 position, int finger, PointerButton button) {
  // A second press without a release first ends the earlier one at its last known position, so its
  // pressed object still gets Released and a running drag its DragEnded.
  if (IsPointerDown(finger)) PointerUp(StateOf(finger).data.position, finger);
  PointerState& state = StateOf(finger);
  PointerEvent& data = state.data;
  // The hover outlives the reset below; without it UpdateHover would send no Left to the old
  // object and would send Entered again to one already under the pointer.
  const Ref<SceneObject> hovered = data.hoveredObject;
  data = PointerEvent{};
  data.finger = finger;
  data.button = button;
  data.position = position;
  data.pressedAt = position;
  data.mayClick = true;
  data.hoveredObject = hovered;
  state.pressed = true;

  SceneObject* hit = HitTest(position);
  UpdateHover(data, hit);
  // Must come before Pressed is sent: a control that selects itself in that call would otherwise
  // lose the selection again.
  DeselectUnless(hit);

  SceneObject* pressed = SendUpwards(hit, PointerTarget::kPressed, data);
  // An object that takes clicks but not presses is still remembered, since PointerUp compares the
  // click target with it.
  if (pressed == nullptr) pressed = TargetFor(hit, PointerTarget::kClicked);
  data.pressedObject = pressed;

  SceneObject* dragged = TargetFor(hit, PointerTarget::kDragged);
  data.draggedObject = dragged;
  if (dragged != nullptr) Send(*dragged, PointerTarget::kDragArmed, data);
}

void PointerRouter::PointerMove(Vector2 position, int finger) {
  PointerState& state = StateOf(finger);
  PointerEvent& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // A finger exists only while it touches; the mouse hovers.
  if (!state.pressed && finger != PointerEvent::kMousePointer) return;
  UpdateHover(data, HitTest(position));
  if (!state.pressed) return;

  SceneObject* dragged = data.draggedObject.get();
  if (dragged == nullptr) return;
  if (!data.dragging) {
    const float moved = (position - data.pressedAt).magnitude();
    // The distance is measured from the press, not from the previous move. With the default
    // threshold of 10, a press at (100, 100) moved to (106, 107) is about 9.2 away and waits; at
    // (106, 108) it is exactly 10 and the drag begins.
    if (data.waitsForThreshold && moved < static_cast<float>(dragThreshold)) return;
    data.dragging = true;
    Send(*dragged, PointerTarget::kDragBegan, data);
  }
  // Runs once per drag at most, as pressedObject is null afterwards. When the same object takes
  // both press and drag, the press stays and a release over it still clicks.
  if (SceneObject* pressed = data.pressedObject.get(); pressed != nullptr && pressed != dragged) {
    Send(*pressed, PointerTarget::kReleased, data);
    data.mayClick = false;
    data.pressedObject = nullptr;
  }
  // Read again because the targets called above can change the event.
  if (SceneObject* still = data.draggedObject.get()) {
    Send(*still, PointerTarget::kDragged, data);
  }
}

void PointerRouter::PointerUp(Vector2 position, int finger) {
  if (!IsPointerDown(finger)) return;
  PointerState& state = StateOf(finger);
  PointerEvent& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // Cleared before any target is called, so one that asks IsPointerDown gets false and a nested
  // PointerUp for this pointer returns at once.
  state.pressed = false;

  SceneObject* hit = HitTest(position);
  if (SceneObject* pressed = data.pressedObject.get()) {
    Send(*pressed, PointerTarget::kReleased, data);
    // Uses the same upward search as the press, so pressing one child of a button and releasing
    // over another still finds the button.
    SceneObject* clicked = TargetFor(hit, PointerTarget::kClicked);
    if (data.mayClick && clicked == data.pressedObject.get()) Send(*clicked, PointerTarget::kClicked, data);
  }
  if (data.dragging) {
    // The drop goes out before DragEnded, while dragging and draggedObject are still set, so the
    // receiver can tell what was dropped on it.
    SendUpwards(hit, PointerTarget::kDroppedOn, data);
    if (SceneObject* dragged = data.draggedObject.get()) Send(*dragged, PointerTarget::kDragEnded, data);
  }
  // The press is wiped only after the calls above, which read these fields; the position and hover
  // stay for later queries.
  data.dragging = false;
  data.mayClick = false;
  data.pressedObject = nullptr;
  data.draggedObject = nullptr;
  // A lifted finger is over nothing, so its whole hovered chain gets Left; the mouse goes on
  // hovering over what it was released on.
  UpdateHover(data, finger == PointerEvent::kMousePointer ? hit : nullptr);
}

void PointerRouter::Tap(Vector2 position, int finger) {
  PointerDown(position, finger);
  PointerUp(position, finger);
}

void PointerRouter::Drag(Vector2 from, Vector2 to, int steps, int finger) {
  PointerDown(from, finger);
  // Zero or negative steps still make one move, straight to the end point. From (0, 0) to (100, 0)
  // in 10 steps the first move covers 10 pixels, which already reaches the default threshold; in
  // 20 steps the drag begins at the second.
  const int n = std::max(1, steps);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    PointerMove(from + (to - from) * t, finger);
  }
  PointerUp(to, finger);
}

}  // namespace engine
