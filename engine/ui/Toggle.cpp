/*
 * Flips a stored on/off value on a left click and refreshes the check graphic before listeners
 * hear of the change.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
  onValueChanged.Change(isOn_, on, notify, [this] { UpdateGraphic(); });
}

void Toggle::UpdateGraphic() {
  if (Graphic* check = graphic.get()) check->setEnabled(isOn_);
}

void Toggle::Wake() {
  Control::Wake();
  // Shows the initial state, which no change has drawn yet.
  UpdateGraphic();
}

void Toggle::Clicked(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace engine
