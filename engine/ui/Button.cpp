#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(PointerEvent& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Click();
}

}  // namespace engine
