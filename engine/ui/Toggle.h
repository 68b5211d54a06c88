#pragma once
// An on/off switch. A click flips it; setting isOn from code raises
// onValueChanged only when it changes. The check-mark graphic is shown while
// it is on.

#include "engine/Object.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class Toggle final : public Control {
 public:
  ValueChangedEvent<Toggle, bool> onValueChanged{*this};
  Ref<Graphic> graphic;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void setIsOn(bool on) { Set(on, true); }
  void SetOnQuietly(bool on) { Set(on, false); }

  void Wake() override;
  [[nodiscard]] unsigned pointerEvents() const override { return Control::pointerEvents() | kClicked; }
  void Clicked(PointerEvent& event) override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = false;
};

}  // namespace engine
