#include "services/AdNetwork.h"

#include "engine/Engine.h"
#include "services/SimulatedAdNetwork.h"

namespace services {

namespace {

// The engine keeps one of these; its network is made on first use.
struct AdNetworkSlot {
  std::shared_ptr<AdNetwork> network;
};

}  // namespace

AdNetwork& AdNetwork::Of(engine::Engine& engine) {
  AdNetworkSlot& slot = engine.Get<AdNetworkSlot>();
  if (!slot.network) slot.network = std::make_shared<SimulatedAdNetwork>(engine);
  return *slot.network;
}

AdNetwork& AdNetwork::Current() { return Of(engine::Engine::current()); }

void AdNetwork::Install(engine::Engine& engine, std::shared_ptr<AdNetwork> network) {
  engine.Get<AdNetworkSlot>().network = std::move(network);
}

}  // namespace services
