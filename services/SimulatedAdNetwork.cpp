/*
 * Queues advert loads and answers them from a per-frame Update(), then moves each shown advert
 * through one screen slot. Load() stamps a request with its due time and makes sure the pump
 * exists; Update() raises the loader's events; Show() fills the slot, and Finish(), Skip() or
 * Destroy() empties it. Listeners run inside these calls and may call back in, so due loads and
 * the advert are held locally while events are raised.
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "services/AdNetworkPump.h"

namespace services {

SimulatedAdNetwork::SimulatedAdNetwork(engine::Engine& engine, AdNetworkSettings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

SimulatedAdNetwork* SimulatedAdNetwork::Of(engine::Engine& engine) {
  return dynamic_cast<SimulatedAdNetwork*>(&AdNetwork::Of(engine));
}

void SimulatedAdNetwork::setFillRate(double fillRate) {
  // NaN would pass through clamp unchanged, and since no draw compares >= NaN, every load would
  // then be filled.
  settings_.fillRate = std::isnan(fillRate) ? 0.0 : std::clamp(fillRate, 0.0, 1.0);
}

void SimulatedAdNetwork::setLoadSeconds(double seconds) {
  // A NaN or infinite delay would give a due time the clock never reaches, leaving the load
  // pending for good. Loads already queued keep their due time.
  settings_.loadSeconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void SimulatedAdNetwork::setSeed(std::uint32_t seed) {
  settings_.seed = seed;
  random_.seed(seed);
}

double SimulatedAdNetwork::now() const { return engine_.clock().monotonicSeconds(); }

void SimulatedAdNetwork::EnsurePump() {
  if (pump_) return;
  engine::SceneObject& object = engine_.CreateObject("_AdNetwork");
  object.KeepAcrossScenes();
  AdNetworkPump& pump = object.Add<AdNetworkPump>();
  // weak_from_this() gives an empty pointer unless a shared_ptr already owns the network, so that
  // ownership must exist before the first Load().
  pump.network = weak_from_this();
  pump_ = pump;
}

void SimulatedAdNetwork::Load(const std::shared_ptr<AdLoader>& loader, const std::string& unit) {
  if (!loader) throw std::invalid_argument("no loader to answer");
  if (unit.empty()) throw std::invalid_argument("no advert unit");
  EnsurePump();
  pending_.push_back(PendingLoad{.loader = loader, .unit = unit, .due = now() + settings_.loadSeconds});
}

void SimulatedAdNetwork::Update() {
  const double t = now();
  // Answers may start new loads; those wait for a later frame.
  std::vector<PendingLoad> due;
  // The stable partition keeps due loads in request order, which decides which load gets which
  // random draw.
  const auto firstLater =
      std::stable_partition(pending_.begin(), pending_.end(), [t](const PendingLoad& load) { return load.due <= t; });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
  pending_.erase(pending_.begin(), firstLater);
  for (PendingLoad& load : due) {
    // Loaders that are gone, and loads failed by `failLoads`, use up no draw.
    const std::shared_ptr<AdLoader> loader = load.loader.lock();
    if (!loader) continue;
    if (settings_.failLoads) {
      loader->onLoadFailed.Raise("the network could not be reached");
      continue;
    }
    // One draw per answer, in a fixed order, so a seed gives one story.
    const double draw = static_cast<double>(random_()) / 4294967296.0;
    // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does.
    if (draw >= settings_.fillRate) {
      loader->onLoadFailed.Raise("no advert to show (no fill)");
      continue;
    }
    loader->onLoaded.Raise(std::make_shared<Advert>(loader->kind(), nextId_++, load.unit));
  }
}

void SimulatedAdNetwork::Show(std::shared_ptr<Advert> shown) {
  if (!shown) return;
  Advert& advert = *shown;
  if (advert.state_ != Advert::State::Ready) {
    advert.onShowFailed.Raise(advert.state_ == Advert::State::Destroyed ? "the advert was destroyed"
                                                                        : "the advert was already shown");
    return;
  }
  if (onScreen_) {
    advert.onShowFailed.Raise("another advert is on screen");
    return;
  }
  // The network keeps what is on screen alive, whoever else lets go of it
  // (`shown` does the same while the listeners above and below run).
  onScreen_ = shown;
  // Set before the events, so a listener that shows the same advert again is refused.
  advert.state_ = Advert::State::OnScreen;
  shownAt_ = now();
  advert.onShown.Raise();
  advert.onCounted.Raise();
}

void SimulatedAdNetwork::Destroy(Advert& advert) {
  // Destroying an advert that is not on screen leaves the current one running.
  if (onScreen_.get() == &advert) onScreen_.reset();
  advert.state_ = Advert::State::Destroyed;
  advert.onShown.RemoveAll();
  advert.onShowFailed.RemoveAll();
  advert.onClosed.RemoveAll();
  advert.onClicked.RemoveAll();
  advert.onCounted.RemoveAll();
  advert.onPaid.RemoveAll();
}

double SimulatedAdNetwork::secondsLeft() const {
  if (!onScreen_) return 0;
  return std::max(0.0, settings_.advertSeconds - (now() - shownAt_));
}

void SimulatedAdNetwork::Close(bool watched) {
  // Held here while its listeners run: they may let go of it and destroy it.
  const std::shared_ptr<Advert> advert = onScreen_;
  // Needs an advert on screen, which Finish() and Skip() check first. The reward is raised before
  // onClosed, and a skipped advert pays nothing.
  if (watched && advert->kind() == AdKind::Rewarded) {
    advert->onPaid.Raise(AdReward{.type = kRewardType, .amount = kRewardAmount});
  }
  // Paying may have destroyed it already.
  if (onScreen_ != advert) return;
  onScreen_.reset();
  advert->state_ = Advert::State::Closed;
  advert->onClosed.Raise();
}

bool SimulatedAdNetwork::Finish() {
  if (!onScreen_) return false;
  Close(true);
  return true;
}

bool SimulatedAdNetwork::Skip() {
  if (!onScreen_) return false;
  Close(false);
  return true;
}

}  // namespace services
