/*
 * Lets only left clicks through to Click, which checks the state before raising onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::Clicked(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  Click();
}

}  // namespace engine
