/*
 * Runs onClick for left pointer clicks and direct Click calls, if the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Click();
}

}  // namespace engine
