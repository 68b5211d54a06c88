#pragma once
// The event of a UI control (a click, a new value). It keeps two lists of
// listeners apart: those the scene builder binds (persistent: part of the
// scene, like a button wired to its screen's operation) and those game code
// adds at run time. DisconnectAll() clears only the latter, so code that
// rewires a button never unbinds what the scene set up. Raise() calls the
// persistent listeners first, then the others, each in the order added.
//
// A listener that throws is logged and the next one still runs: a failing
// handler never takes the control or the frame down with it.

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Event.h"

namespace engine {

namespace ui_detail {
// Logs a listener's failure (the message of what it threw, when known).
void ReportListenerFailure(const char* what);
}  // namespace ui_detail

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  // A run-time listener; the token removes it again.
  EventToken Connect(Listener listener) { return runtime_.Add(Guard(std::move(listener))); }
  bool Disconnect(EventToken token) { return runtime_.Remove(token); }
  // Removes every run-time listener; the persistent ones stay.
  void DisconnectAll() { runtime_.RemoveAll(); }

  // A listener bound by the scene builder; it lasts as long as the control.
  void Bind(Listener listener) { persistent_.Add(Guard(std::move(listener))); }

  [[nodiscard]] std::size_t connectionCount() const { return runtime_.Count(); }
  [[nodiscard]] std::size_t boundCount() const { return persistent_.Count(); }

  void Raise(Args... args) {
    persistent_.Raise(args...);
    runtime_.Raise(args...);
  }

 private:
  static Listener Guard(Listener listener) {
    if (!listener) return {};
    return [inner = std::move(listener)](Args... args) {
      try {
        inner(args...);
      } catch (const std::exception& e) {
        ui_detail::ReportListenerFailure(e.what());
      } catch (...) {
        ui_detail::ReportListenerFailure(nullptr);
      }
    };
  }

  Event<Args...> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine
