#pragma once
// Delivers the simulated advertising network's answers once a frame. It sits
// on an object kept across scene loads, like the network it serves.

#include <memory>

#include "engine/Component.h"

namespace services {

class SimulatedAdNetwork;

class AdNetworkPump : public engine::Component {
 public:
  std::weak_ptr<SimulatedAdNetwork> network;

  void Tick() override;
};

}  // namespace services
