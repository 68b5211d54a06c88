#pragma once
// The change event of a value control: listeners take the new value, or the
// control itself (a settings handler that reads the slider it is bound to).
//
//   slider.onValueChanged.AddPersistentListener([](float v) { ... });
//   slider.onValueChanged.AddPersistentListener([&demo](Slider& s) { demo.ChangeVolume(s); });

#include <functional>
#include <utility>

#include "engine/ui/UiEvent.h"

namespace engine {

template <class Control, class Value>
class ValueChangedEvent : public UiEvent<Value> {
 public:
  using ControlListener = std::function<void(Control&)>;
  using UiEvent<Value>::AddListener;
  using UiEvent<Value>::AddPersistentListener;

  explicit ValueChangedEvent(Control& control) : control_(control) {}

  EventToken AddListener(ControlListener listener) { return UiEvent<Value>::AddListener(Bind(std::move(listener))); }
  void AddPersistentListener(ControlListener listener) {
    UiEvent<Value>::AddPersistentListener(Bind(std::move(listener)));
  }

  // The one rule of every value control: a new value is stored, the
  // control's looks are refreshed, then the listeners hear of it (unless
  // silenced) — and none of that happens when the value is the same.
  template <class Refresh>
  bool Change(Value& stored, Value next, bool notify, Refresh&& refresh) {
    if (next == stored) return false;
    stored = std::move(next);
    refresh();
    if (notify) this->Invoke(stored);
    return true;
  }

 private:
  typename UiEvent<Value>::Listener Bind(ControlListener listener) {
    if (!listener) return {};
    return [&control = control_, inner = std::move(listener)](Value) { inner(control); };
  }

  Control& control_;
};

}  // namespace engine
