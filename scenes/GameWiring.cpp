#include "scenes/GameWiring.h"

#include <memory>

#include "appearance/WheelSizeRules.h"
#include "engine/Engine.h"
#include "garage/GarageCustomizerServices.h"
#include "garage/GarageServices.h"
#include "racing/RacingOnline.h"

void GameWiring::Wire(engine::Engine& engine) {
  // No layer above racing and the garage serves them yet: the online,
  // appearance and monetization layers put theirs here as they come. Made
  // now, so the first call of a scene finds them ready.
  (void)RacingOnline::Of(engine);
  (void)GarageServices::Of(engine);
  engine.Provide<CustomizerServices>(std::make_shared<GarageCustomizerServices>());
  WheelSizeRules::Install(engine);
}
