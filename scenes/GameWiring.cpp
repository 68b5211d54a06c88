#include "scenes/GameWiring.h"

#include <memory>

#include "appearance/WheelSizeRules.h"
#include "engine/Engine.h"
#include "garage/GarageCustomizerServices.h"
#include "garage/GarageServices.h"
#include "monetization/MonetizationServices.h"
#include "online/OnlineRacing.h"
#include "racing/RacingOnline.h"
#include "scenes/GarageLinks.h"
#include "scenes/MonetizationLinks.h"

void GameWiring::Wire(engine::Engine& engine) {
  // The online layer serves racing's boards, cloud uploads and stored
  // password, the garage's and the rewards' cloud uploads (the wheel and
  // paint shops announce theirs by event, which the cloud save listens to).
  // Each port is made now, so the first call of a scene finds it ready.
  engine.Provide<RacingOnline>(std::make_shared<OnlineRacing>());
  engine.Provide<GarageServices>(std::make_shared<GarageLinks>());
  engine.Provide<CustomizerServices>(std::make_shared<GarageCustomizerServices>());
  engine.Provide<MonetizationServices>(std::make_shared<MonetizationLinks>());
  WheelSizeRules::Install(engine);
}
