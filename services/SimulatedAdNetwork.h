#pragma once
// Our stand-in for an advertising network, run inside the game. A load is
// answered after `loadSeconds` of the engine's real (unscaled) clock, during
// a frame: with a fresh advert when a draw from a seeded random source falls
// under `fillRate`, else with "no fill"; with a failure when `failLoads` is
// on. The same seed and the same frames give the same answers, so tests and
// scripts repeat.
//
// The answers are delivered by a small component on an object that survives
// scene loads, "_AdNetwork", made with the first load.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "services/AdNetwork.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class AdNetworkPump;

struct AdNetworkSettings {
  double fillRate = 1.0;     // share of loads that find an advert, 0..1
  double loadSeconds = 0.5;  // from the request to the answer
  bool failLoads = false;    // every load fails, as with no connection
  // How long an advert runs before the window offers to close it.
  double advertSeconds = 5.0;
  std::uint32_t seed = 5489;
};

class SimulatedAdNetwork final : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  static constexpr const char* kRewardType = "coins";
  static constexpr int kRewardAmount = 1;

  explicit SimulatedAdNetwork(engine::Engine& engine, AdNetworkSettings settings = {});
  ~SimulatedAdNetwork() override;

  // This engine's network when it is the simulated one, else nullptr.
  [[nodiscard]] static SimulatedAdNetwork* Of(engine::Engine& engine);

  [[nodiscard]] const AdNetworkSettings& settings() const { return settings_; }
  // A fill rate outside 0..1 is held at the nearer end (NaN is 0).
  void setFillRate(double fillRate);
  void setLoadSeconds(double seconds);
  void setFailLoads(bool fail) { settings_.failLoads = fail; }
  void setSeed(std::uint32_t seed);

  void Load(const std::shared_ptr<AdLoader>& loader, const std::string& unit) override;
  void Show(std::shared_ptr<Advert> advert) override;
  void Destroy(Advert& advert) override;
  [[nodiscard]] Advert* onScreen() const override { return onScreen_.get(); }
  bool Finish() override;
  bool Skip() override;

  // Answers the loads that are due; run every frame by the pump.
  void Update();
  // Loads asked for and not answered yet.
  [[nodiscard]] std::size_t pendingLoads() const { return pending_.size(); }
  // Seconds the advert on screen still runs before it may be closed; 0 when
  // none is on screen.
  [[nodiscard]] double secondsLeft() const;

 private:
  struct PendingLoad {
    std::weak_ptr<AdLoader> loader;
    std::string unit;
    double due = 0;
  };

  [[nodiscard]] double now() const;
  void EnsurePump();
  void Close(bool watched);

  engine::Engine& engine_;
  AdNetworkSettings settings_;
  std::mt19937 random_;
  std::vector<PendingLoad> pending_;
  std::shared_ptr<Advert> onScreen_;
  double shownAt_ = 0;
  std::uint64_t nextId_ = 1;
  engine::Ref<AdNetworkPump> pump_;
};

}  // namespace services
