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

}  // namespace

PointerRouter& PointerRouter::current() { return Engine::current().Get<PointerRouter>(); }

SceneObject* PointerRouter::Parent(const SceneObject& o) {
  const Transform* p = o.transform().parent();
  return p != nullptr ? &p->sceneObject() : nullptr;
}

void PointerRouter::Guarded(const Component& handler, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("pointer event handler threw: ") + e.what(), &handler);
  } catch (...) {
    Log::Error("pointer event handler threw an unknown exception", &handler);
  }
}

// ---- raycasts

std::vector<UiElement*> PointerRouter::HitTestAll(Vector2 position) const {
  std::vector<UiElement*> hits;
  const std::vector<UiElement*> drawn = Canvas::DrawOrder();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if ((*it)->takesPointer && (*it)->canvasRect().Contains(position)) hits.push_back(*it);
  }
  return hits;
}

SceneObject* PointerRouter::HitTest(Vector2 position) const {
  const std::vector<UiElement*> hits = HitTestAll(position);
  return hits.empty() ? nullptr : &hits.front()->sceneObject();
}

bool PointerRouter::IsPointerOverObject(int pointerId) const {
  const PointerEvent* data = pointer(pointerId);
  return data != nullptr && data->pointerEnter.get() != nullptr;
}

bool PointerRouter::IsPointerDown(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

const PointerEvent* PointerRouter::pointer(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// ---- pointer input

PointerRouter::PointerState& PointerRouter::StateOf(int pointerId) {
  // Map nodes stay put while other pointers come and go, so a handler that
  // feeds another pointer never moves this one's state.
  PointerState& state = pointers_[pointerId];
  state.data.pointerId = pointerId;
  return state;
}

void PointerRouter::UpdateHover(PointerEvent& data, SceneObject* now) {
  SceneObject* before = data.pointerEnter.get();
  if (before == now) return;
  const std::vector<SceneObject*> left = Chain(before);
  const std::vector<SceneObject*> entered = Chain(now);
  data.pointerEnter = now;
  for (SceneObject* o : left) {
    if (!Contains(entered, o)) Execute<IPointerExitHandler>(*o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (SceneObject* o : entered) {
    if (!Contains(left, o)) {
      Execute<IPointerEnterHandler>(*o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
}

// A press anywhere but on the selected control takes the selection away;
// a control that is pressed selects itself.
void PointerRouter::DeselectUnless(SceneObject* pressed) {
  SceneObject* control = GetEventHandler<Control>(pressed);
  if (control != selected_.get()) selected_ = nullptr;
}

void PointerRouter::PointerDown(Vector2 position, int pointerId, PointerButton button) {
  if (IsPointerDown(pointerId)) PointerUp(StateOf(pointerId).data.position, pointerId);
  PointerState& state = StateOf(pointerId);
  PointerEvent& data = state.data;
  const Ref<SceneObject> hovered = data.pointerEnter;
  data = PointerEvent{};
  data.pointerId = pointerId;
  data.button = button;
  data.position = position;
  data.pressPosition = position;
  data.eligibleForClick = true;
  data.pointerEnter = hovered;
  state.pressed = true;

  SceneObject* hit = HitTest(position);
  UpdateHover(data, hit);
  DeselectUnless(hit);

  SceneObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed;

  SceneObject* dragged = GetEventHandler<IDragHandler>(hit);
  data.pointerDrag = dragged;
  if (dragged != nullptr) {
    Execute<IInitializePotentialDragHandler>(
        *dragged, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void PointerRouter::PointerMove(Vector2 position, int pointerId) {
  PointerState& state = StateOf(pointerId);
  PointerEvent& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // A finger exists only while it touches; the mouse hovers.
  if (!state.pressed && pointerId != PointerEvent::kMousePointer) return;
  UpdateHover(data, HitTest(position));
  if (!state.pressed) return;

  SceneObject* dragged = data.pointerDrag.get();
  if (dragged == nullptr) return;
  if (!data.dragging) {
    const float moved = (position - data.pressPosition).magnitude();
    if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(*dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  if (SceneObject* pressed = data.pointerPress.get(); pressed != nullptr && pressed != dragged) {
    Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
  }
  if (SceneObject* still = data.pointerDrag.get()) {
    Execute<IDragHandler>(*still, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void PointerRouter::PointerUp(Vector2 position, int pointerId) {
  if (!IsPointerDown(pointerId)) return;
  PointerState& state = StateOf(pointerId);
  PointerEvent& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  state.pressed = false;

  SceneObject* hit = HitTest(position);
  if (SceneObject* pressed = data.pointerPress.get()) {
    Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clicked = GetEventHandler<IPointerClickHandler>(hit);
    if (data.eligibleForClick && clicked == data.pointerPress.get()) {
      Execute<IPointerClickHandler>(*clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  if (data.dragging) {
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    if (SceneObject* dragged = data.pointerDrag.get()) {
      Execute<IEndDragHandler>(*dragged, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  UpdateHover(data, pointerId == PointerEvent::kMousePointer ? hit : nullptr);
}

void PointerRouter::Tap(Vector2 position, int pointerId) {
  PointerDown(position, pointerId);
  PointerUp(position, pointerId);
}

void PointerRouter::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  const int n = std::max(1, steps);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    PointerMove(from + (to - from) * t, pointerId);
  }
  PointerUp(to, pointerId);
}

}  // namespace engine
