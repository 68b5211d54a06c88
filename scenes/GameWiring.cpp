#include "scenes/GameWiring.h"

#include <memory>

#include "engine/Engine.h"
#include "garage/GarageCustomizerServices.h"
#include "garage/GarageServices.h"
#include "monetization/MonetizationServices.h"
#include "racing/RacingOnline.h"
#include "scenes/MonetizationLinks.h"

void GameWiring::Wire(engine::Engine& engine) {
  // No layer above racing and the garage serves them yet: the online,
  // appearance and monetization layers put theirs here as they come. Made
  // now, so the first call of a scene finds them ready.
  (void)RacingOnline::Of(engine);
  (void)GarageServices::Of(engine);
  engine.Provide<CustomizerServices>(std::make_shared<GarageCustomizerServices>());
  engine.Provide<MonetizationServices>(std::make_shared<MonetizationLinks>());
}
