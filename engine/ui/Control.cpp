/*
 * Pointer events set flags and selection lives in the router; the visual state is derived from
 * both whenever it is asked for. currentColor compares that state with the one fade_ is heading
 * for and starts a new fade when they differ. Reading the colour can therefore change fade_, which
 * is why it is mutable.
 */
#include "engine/ui/Control.h"

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"

namespace engine {
namespace {

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

double UnscaledNow() {
  Engine* e = Engine::currentOrNull();
  return e != nullptr ? e->time().realTime : 0.0;
}

}  // namespace

void Control::setTargetGraphic(Graphic* graphic) {
  // The old graphic's back link is cleared only while it still names this control, since another
  // control may have claimed the graphic since.
  if (Graphic* old = targetGraphic_.get(); old != nullptr && old->tintedBy_.get() == this) old->tintedBy_ = nullptr;
  targetGraphic_ = graphic;
  if (graphic != nullptr) graphic->tintedBy_ = this;
}

ControlState Control::currentSelectionState() const {
  // The first match wins: a control made non-interactable while held shows Disabled, and a
  // selected one under the pointer shows Selected, not Highlighted.
  if (!interactable) return ControlState::Disabled;
  if (pointerDown_) return ControlState::Pressed;
  if (isSelected()) return ControlState::Selected;
  if (pointerInside_) return ControlState::Highlighted;
  return ControlState::Normal;
}

Color Control::FadedColor(const Fade& fade, double now) const {
  const Color target = colors.ColorFor(fade.state);
  if (colors.fadeDuration <= 0.0F) return target;
  const auto t = static_cast<float>((now - fade.since) / static_cast<double>(colors.fadeDuration));
  return Mix(fade.from, target, t);
}

Color Control::currentColor() const {
  const ControlState state = currentSelectionState();
  const double now = UnscaledNow();
  if (!fade_.started) {
    // The first read starts from the target colour itself, so a new control does not fade in.
    fade_ = {true, state, colors.ColorFor(state), now};
  } else if (state != fade_.state) {
    // The old fade is evaluated before it is replaced, so a state change halfway through continues
    // from the tint on screen without a jump.
    fade_ = {true, state, FadedColor(fade_, now), now};
  }
  return FadedColor(fade_, now);
}

bool Control::isSelected() const { return PointerRouter::current().selectedObject() == &sceneObject(); }

void Control::Select() { PointerRouter::current().SetSelected(&sceneObject()); }

void Control::Wake() {
  if (targetGraphic_.get() == nullptr) setTargetGraphic(Find<Graphic>());
}

void Control::Hidden() {
  // Without this reset, a control hidden while held could come back still looking pressed.
  pointerDown_ = false;
  pointerInside_ = false;
  if (isSelected()) PointerRouter::current().SetSelected(nullptr);
}

// Notes the state every frame, so a fade starts when the state changes even
// if nothing draws the control in that frame.
void Control::Tick() { (void)currentColor(); }

unsigned Control::pointerEvents() const { return kPressed | kReleased | kEntered | kLeft; }

void Control::Pressed(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  pointerDown_ = true;
  Select();
}

void Control::Released(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  // Interactability is not checked here, so a control disabled during a press still lets go.
  pointerDown_ = false;
}

void Control::Entered(PointerEvent& /*event*/) { pointerInside_ = true; }

void Control::Left(PointerEvent& /*event*/) { pointerInside_ = false; }

}  // namespace engine
