#pragma once
// The change event of a value control: listeners take the new value, or the
// control itself (a settings handler that reads the slider it is bound to).
//
//   slider.onValueChanged.Bind([](float v) { ... });
//   slider.onValueChanged.Bind([&demo](Slider& s) { demo.ChangeVolume(s); });

#include <functional>
#include <utility>

#include "engine/ui/UiEvent.h"

namespace engine {

template <class Owner, class Value>
class ValueChangedEvent : public UiEvent<Value> {
 public:
  using ControlListener = std::function<void(Owner&)>;
  using UiEvent<Value>::Connect;
  using UiEvent<Value>::Bind;

  explicit ValueChangedEvent(Owner& control) : control_(control) {}

  EventToken Connect(ControlListener listener) { return UiEvent<Value>::Connect(Adapt(std::move(listener))); }
  void Bind(ControlListener listener) { UiEvent<Value>::Bind(Adapt(std::move(listener))); }

  // The one rule of every value control: a new value is stored, the
  // control's looks are refreshed, then the listeners hear of it (unless
  // silenced) — and none of that happens when the value is the same.
  template <class Refresh>
  bool Change(Value& stored, Value next, bool notify, Refresh&& refresh) {
    if (next == stored) return false;
    stored = std::move(next);
    refresh();
    if (notify) this->Raise(stored);
    return true;
  }

 private:
  typename UiEvent<Value>::Listener Adapt(ControlListener listener) {
    if (!listener) return {};
    return [&control = control_, inner = std::move(listener)](Value) { inner(control); };
  }

  Owner& control_;
};

}  // namespace engine
