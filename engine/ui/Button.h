#pragma once
// A push button. The scene builder binds its screen's operation with
// onClick.Bind; game code may add and remove its own
// listeners with Connect / DisconnectAll without touching those.

#include "engine/ui/Control.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Control {
 public:
  UiEvent<> onClick;

  // A player's click (the pointer, the script console): runs onClick when the
  // button is interactable, active and enabled; otherwise nothing happens.
  // True when it ran.
  bool Click();

  [[nodiscard]] unsigned pointerEvents() const override { return Control::pointerEvents() | kClicked; }
  void Clicked(PointerEvent& event) override;
};

}  // namespace engine
