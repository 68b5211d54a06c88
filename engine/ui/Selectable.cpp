/*
 * Derives a control's state from its flags and the event system's selection, and turns it into a
 * tint that fades over time. The pointer handlers only change flags or the selection;
 * currentColor() compares the resulting state with the one it last noted and starts a new fade
 * when they differ. The fade record is mutable, so even a const read of the colour can start a
 * fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

double UnscaledNow() {
  Engine* e = Engine::currentOrNull();
  return e != nullptr ? e->time().unscaledTime : 0.0;
}

}  // namespace

void Selectable::setTargetGraphic(Graphic* graphic) {
  // The old graphic's back link is cleared only if it still names this control, since another
  // control may have claimed that graphic in the meantime.
  if (Graphic* old = targetGraphic_.get(); old != nullptr && old->tintedBy_.get() == this) old->tintedBy_ = nullptr;
  targetGraphic_ = graphic;
  if (graphic != nullptr) graphic->tintedBy_ = this;
}

// The order of the tests is the priority: a control that is pressed, selected and under the
// pointer reports Pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!interactable) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::FadedColor(const Fade& fade, double now) const {
  const Color target = colors.ColorFor(fade.state);
  if (colors.fadeDuration <= 0.0F) return target;
  const auto t = static_cast<float>((now - fade.since) / static_cast<double>(colors.fadeDuration));
  return Mix(fade.from, target, t);
}

Color Selectable::currentColor() const {
  const SelectionState state = currentSelectionState();
  const double now = UnscaledNow();
  if (!fade_.started) {
    fade_ = {true, state, colors.ColorFor(state), now};
  } else if (state != fade_.state) {
    // FadedColor reads the old fade before the assignment replaces it, so a change halfway through
    // a fade carries on from the tint on show instead of jumping.
    fade_ = {true, state, FadedColor(fade_, now), now};
  }
  return FadedColor(fade_, now);
}

bool Selectable::isSelected() const { return EventSystem::current().currentSelectedGameObject() == &gameObject(); }

void Selectable::Select() { EventSystem::current().SetSelectedGameObject(&gameObject()); }

void Selectable::Awake() {
  if (targetGraphic_.get() == nullptr) setTargetGraphic(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  if (isSelected()) EventSystem::current().SetSelectedGameObject(nullptr);
}

// Notes the state every frame, so a fade starts when the state changes even
// if nothing draws the control in that frame.
void Selectable::Update() { (void)currentColor(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  pointerDown_ = true;
  Select();
}

// Does not ask IsInteractable(), so a control switched off during a press still lets go of it.
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { pointerInside_ = false; }

}  // namespace engine
