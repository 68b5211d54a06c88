#pragma once
// Event<Args...>: a list of listeners called in the order they were added, used
// for class-wide events (a static Event member that any object listens to).
//
// Listeners may add and remove listeners, themselves included, while the event
// is being invoked: a listener removed during an invoke is not called later in
// that invoke, and one added during an invoke is first called by the next one.
// Removed listeners are destroyed only once no invoke is running, so a
// listener that removes itself finishes its call with its captures intact.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Names one added listener; the zero token names none.
struct EventToken {
  std::uint64_t id = 0;
  [[nodiscard]] bool valid() const { return id != 0; }
  friend bool operator==(EventToken, EventToken) = default;
};

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Add(Listener listener) {
    if (!listener) return {};
    const EventToken token{nextId_++};
    // Entries live on the heap so adding during an invoke never moves the
    // listener that is running.
    entries_.push_back(std::make_unique<Entry>(Entry{token, std::move(listener), true}));
    ++liveCount_;
    return token;
  }

  // Removes the listener; false when the token names none (already removed,
  // or from another event).
  bool Remove(EventToken token) {
    // Entries stay in the order of their ever-growing ids.
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), token.id,
                         [](const std::unique_ptr<Entry>& entry, std::uint64_t id) { return entry->token.id < id; });
    if (!token.valid() || found == entries_.end() || (*found)->token != token || !(*found)->alive) return false;
    (*found)->alive = false;
    --liveCount_;
    compact();
    return true;
  }

  void RemoveAll() {
    for (auto& entry : entries_) entry->alive = false;
    liveCount_ = 0;
    compact();
  }

  void Raise(Args... args) {
    // Listeners added from here on sit past `count` and wait for the next invoke.
    const std::size_t count = entries_.size();
    ++invoking_;
    struct Finish {
      Event& event;
      ~Finish() {
        --event.invoking_;
        event.compact();
      }
    } finish{*this};
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (entry.alive) entry.listener(args...);
    }
  }

  [[nodiscard]] std::size_t Count() const { return liveCount_; }
  [[nodiscard]] bool Empty() const { return liveCount_ == 0; }

 private:
  struct Entry {
    EventToken token;
    Listener listener;
    bool alive;
  };

  // Drops removed entries, but never while an invoke is walking the list.
  void compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !entry->alive; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  std::size_t liveCount_ = 0;
  int invoking_ = 0;
};

}  // namespace engine
