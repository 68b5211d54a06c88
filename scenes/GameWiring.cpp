#include "scenes/GameWiring.h"

#include <memory>

#include "appearance/WheelSizeRules.h"
#include "engine/Engine.h"
#include "garage/GarageCustomizerServices.h"
#include "garage/GarageServices.h"
#include "monetization/MonetizationServices.h"
#include "online/OnlineRacing.h"
#include "racing/RacingOnline.h"
#include "scenes/MonetizationLinks.h"

void GameWiring::Wire(engine::Engine& engine) {
  // The online layer serves racing's boards and stored password. The
  // appearance and monetization layers put theirs here as they come; each
  // port is made now, so the first call of a scene finds it ready.
  engine.Provide<RacingOnline>(std::make_shared<OnlineRacing>());
  (void)GarageServices::Of(engine);
  engine.Provide<CustomizerServices>(std::make_shared<GarageCustomizerServices>());
  engine.Provide<MonetizationServices>(std::make_shared<MonetizationLinks>());
  WheelSizeRules::Install(engine);
}
