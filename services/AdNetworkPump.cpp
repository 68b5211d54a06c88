/*
 * Passes each tick to the network, or does nothing once it's gone.
 */
#include "services/AdNetworkPump.h"

#include "services/SimulatedAdNetwork.h"

namespace services {

void AdNetworkPump::Tick() {
  if (const std::shared_ptr<SimulatedAdNetwork> live = network.lock()) live->Update();
}

}  // namespace services
