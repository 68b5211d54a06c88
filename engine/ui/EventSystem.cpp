/*
 * Turns presses, moves and releases into handler calls, keeping one state per pointer id between
 * them. PointerDown starts from fresh data and settles which objects are pressed and dragged,
 * PointerMove may turn the press into a drag, and PointerUp finishes both and clears them.
 * UpdateHover compares the object now under the pointer with the previous one to send exits and
 * enters. Handlers get the pointer's live data by reference, so what they change in it steers the
 * later steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

// An object and its ancestors, nearest first.
std::vector<GameObject*> Chain(GameObject* o) {
  std::vector<GameObject*> out;
  for (Transform* t = o != nullptr ? &o->transform() : nullptr; t != nullptr; t = t->parent()) {
    out.push_back(&t->gameObject());
  }
  return out;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

EventSystem& EventSystem::current() { return Engine::current().Get<EventSystem>(); }

GameObject* EventSystem::Parent(const GameObject& o) {
  const Transform* p = o.transform().parent();
  return p != nullptr ? &p->gameObject() : nullptr;
}

// Catching here keeps the sequence whole: an exception leaving PointerUp early would skip the
// lines that clear the press and the drag.
void EventSystem::Guarded(const Component& handler, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("pointer event handler threw: ") + e.what(), &handler);
  } catch (...) {
    Log::Error("pointer event handler threw an unknown exception", &handler);
  }
}

// ---- raycasts

std::vector<UiElement*> EventSystem::RaycastAll(Vector2 position) const {
  std::vector<UiElement*> hits;
  const std::vector<UiElement*> drawn = Canvas::DrawOrder();
  // The draw order runs from bottom to top, so walking it backwards puts the topmost hit first,
  // where Raycast takes it.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if ((*it)->raycastTarget && (*it)->canvasRect().Contains(position)) hits.push_back(*it);
  }
  return hits;
}

GameObject* EventSystem::Raycast(Vector2 position) const {
  const std::vector<UiElement*> hits = RaycastAll(position);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = pointer(pointerId);
  // Answers from the hover stored by the last press, move or release; it does not raycast again.
  return data != nullptr && data->pointerEnter.get() != nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// ---- pointer input

EventSystem::PointerState& EventSystem::StateOf(int pointerId) {
  // Map nodes stay put while other pointers come and go, so a handler that
  // feeds another pointer never moves this one's state.
  PointerState& state = pointers_[pointerId];
  // A pointer seen for the first time gets default data, whose id is the mouse's, so the real id
  // is written here.
  state.data.pointerId = pointerId;
  return state;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* now) {
  GameObject* before = data.pointerEnter.get();
  if (before == now) return;
  const std::vector<GameObject*> left = Chain(before);
  const std::vector<GameObject*> entered = Chain(now);
  // Stored before any handler runs, so exit handlers already see the new object in pointerEnter.
  // Common ancestors hear nothing: going from button A to button B in one panel sends exit to A
  // and enter to B, but neither to the panel.
  data.pointerEnter = now;
  for (GameObject* o : left) {
    if (!Contains(entered, o)) Execute<IPointerExitHandler>(*o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (GameObject* o : entered) {
    if (!Contains(left, o)) {
      Execute<IPointerEnterHandler>(*o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
}

// A press anywhere but on the selected control takes the selection away;
// a control that is pressed selects itself.
void EventSystem::DeselectUnless(GameObject* pressed) {
  // A press on a child of the selected control, such as its label, resolves to that control and
  // keeps the selection. A press on nothing gives nullptr and clears it.
  GameObject* control = GetEventHandler<Selectable>(pressed);
  if (control != selected_.get()) selected_ = nullptr;
}

void EventSystem::PointerDown(Vector2 position, int pointerId, PointerButton button) {
  // A second press without a release first ends the earlier one at its last position, so its
  // handlers still get their pointer-up or end-drag.
  if (IsPointerDown(pointerId)) PointerUp(StateOf(pointerId).data.position, pointerId);
  PointerState& state = StateOf(pointerId);
  PointerEventData& data = state.data;
  // The hover outlives the reset below; without it UpdateHover would send no exit to the object
  // left and a second enter to one still under the pointer.
  const Ref<GameObject> hovered = data.pointerEnter;
  data = PointerEventData{};
  data.pointerId = pointerId;
  data.button = button;
  data.position = position;
  data.pressPosition = position;
  data.eligibleForClick = true;
  data.pointerEnter = hovered;
  state.pressed = true;

  GameObject* hit = Raycast(position);
  UpdateHover(data, hit);
  // Done before pointer-down is delivered, so a control that selects itself in its handler stays
  // selected.
  DeselectUnless(hit);

  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no pointer-down handler, the click handler is recorded instead, because PointerUp clicks
  // only when the object it finds equals pointerPress.
  if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed;

  GameObject* dragged = GetEventHandler<IDragHandler>(hit);
  data.pointerDrag = dragged;
  if (dragged != nullptr) {
    Execute<IInitializePotentialDragHandler>(
        *dragged, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
  PointerState& state = StateOf(pointerId);
  PointerEventData& data = state.data;
  // Must come before the position is overwritten, as it is measured from the previous one.
  data.delta = position - data.position;
  data.position = position;
  // A finger exists only while it touches; the mouse hovers.
  if (!state.pressed && pointerId != PointerEventData::kMousePointer) return;
  UpdateHover(data, Raycast(position));
  if (!state.pressed) return;

  GameObject* dragged = data.pointerDrag.get();
  if (dragged == nullptr) return;
  if (!data.dragging) {
    const float moved = (position - data.pressPosition).magnitude();
    // With the default threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly
    // 10 pixels and starts the drag.
    if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(*dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  if (GameObject* pressed = data.pointerPress.get(); pressed != nullptr && pressed != dragged) {
    Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
  }
  // Read again because the handlers called above may have changed pointerDrag.
  if (GameObject* still = data.pointerDrag.get()) {
    Execute<IDragHandler>(*still, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
  if (!IsPointerDown(pointerId)) return;
  PointerState& state = StateOf(pointerId);
  PointerEventData& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // Cleared before the handlers run, so a nested PointerUp for this pointer returns at once.
  state.pressed = false;

  GameObject* hit = Raycast(position);
  if (GameObject* pressed = data.pointerPress.get()) {
    Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clicked = GetEventHandler<IPointerClickHandler>(hit);
    if (data.eligibleForClick && clicked == data.pointerPress.get()) {
      Execute<IPointerClickHandler>(*clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  if (data.dragging) {
    // The drop comes before end-drag and before pointerDrag is cleared, so the drop handler can
    // still see what was dragged.
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    if (GameObject* dragged = data.pointerDrag.get()) {
      Execute<IEndDragHandler>(*dragged, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  UpdateHover(data, pointerId == PointerEventData::kMousePointer ? hit : nullptr);
}

void EventSystem::Tap(Vector2 position, int pointerId) {
  PointerDown(position, pointerId);
  PointerUp(position, pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  // Zero or negative steps count as one. Four steps from x = 0 to x = 100 visit 25, 50, 75 and
  // 100.
  const int n = std::max(1, steps);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    PointerMove(from + (to - from) * t, pointerId);
  }
  PointerUp(to, pointerId);
}

}  // namespace engine
