#pragma once
// An on/off switch. A click flips it; setting isOn from code raises
// onValueChanged only when it changes. The check-mark graphic is shown while
// it is on.

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  ValueChangedEvent<Toggle, bool> onValueChanged{*this};
  Ref<Graphic> graphic;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void setIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void Awake() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = false;
};

}  // namespace engine
