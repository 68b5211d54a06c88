#pragma once
// One advert the network delivered: shown at most once, then closed and
// destroyed. Its events are raised on the main thread, during a frame or
// inside the call that caused them (showing, closing).

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace services {

enum class AdKind { Interstitial, Rewarded };

// What a rewarded advert pays, as the network tells it.
struct AdReward {
  std::string type;
  int amount = 0;
};

class Advert {
 public:
  enum class State { Ready, OnScreen, Closed, Destroyed };

  Advert(AdKind kind, std::uint64_t id, std::string unit) : kind_(kind), id_(id), unit_(std::move(unit)) {}
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  [[nodiscard]] AdKind kind() const { return kind_; }
  // Numbers the network's adverts from 1, in the order they loaded.
  [[nodiscard]] std::uint64_t id() const { return id_; }
  [[nodiscard]] const std::string& unit() const { return unit_; }
  [[nodiscard]] State state() const { return state_; }

  engine::Event<> onShown;
  engine::Event<std::string> onShowFailed;  // why
  engine::Event<> onClosed;                 // the viewer left it, watched or not
  engine::Event<> onClicked;
  engine::Event<> onCounted;       // it was seen: the network counts a view
  engine::Event<AdReward> onPaid;  // rewarded only: watched to the end

 private:
  friend class SimulatedAdNetwork;
  AdKind kind_;
  std::uint64_t id_;
  std::string unit_;
  State state_ = State::Ready;
};

}  // namespace services
