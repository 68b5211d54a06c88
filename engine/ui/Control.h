#pragma once
// The base of the controls a player operates: interactable or not, with a
// state (normal, highlighted under the pointer, pressed, selected after a
// press, disabled) that tints its target graphic through its colour block.
//
// A control whose object is inactive or whose component is disabled does not
// react at all; one that is not interactable is drawn disabled and ignores
// presses, clicks and drags, but still blocks the pointer from what lies
// below.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/StateColours.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Graphic;

class Control : public UiElement, public PointerTarget {
 public:
  bool interactable = true;
  StateColours colors;

  // The graphic tinted by the state; by default a graphic on the same object.
  [[nodiscard]] Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic);

  // Interactable, active and enabled: what a player's input needs.
  [[nodiscard]] bool IsInteractable() const { return interactable && isLive(); }
  [[nodiscard]] ControlState currentSelectionState() const;
  // The tint for drawing: the state's colour, faded in over colors.fadeDuration
  // (unscaled seconds) from the tint shown before the state changed.
  [[nodiscard]] Color currentColor() const;

  [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
  [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
  [[nodiscard]] bool isSelected() const;
  // Makes this the router's selected control.
  void Select();

  // Subclasses that override these call them first.
  void Wake() override;
  void Hidden() override;
  void Tick() override;
  // Pressed, Released, Entered and Left; subclasses add their own kinds.
  [[nodiscard]] unsigned pointerEvents() const override;
  void Pressed(PointerEvent& event) override;
  void Released(PointerEvent& event) override;
  void Entered(PointerEvent& event) override;
  void Left(PointerEvent& event) override;

 private:
  struct Fade {
    bool started = false;
    ControlState state = ControlState::Normal;
    Color from;
    double since = 0;
  };
  [[nodiscard]] Color FadedColor(const Fade& fade, double now) const;

  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  mutable Fade fade_;
};

}  // namespace engine
