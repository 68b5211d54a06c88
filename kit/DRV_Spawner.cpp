#include "kit/DRV_Spawner.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "progress/SaveKeys.h"

int DRV_Spawner::SelectedIndex() {
  const int stored = engine::Engine::current().prefs().GetInt(SaveKeys::kSelectedIndexCar, 0);
  const std::size_t count = DRV::CarTemplates().size();
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
  // A catalogue that shrank, or a damaged save: the first car rather than none.
  engine::Log::Warning("[DRV_Spawner] stored car index " + std::to_string(stored) + " is outside the " +
                       std::to_string(count) + " car templates; spawning car 0");
  return 0;
}

void DRV_Spawner::Wake() {
  const std::vector<CarTemplate>& templates = DRV::CarTemplates();
  if (templates.empty()) {
    engine::Log::Error("[DRV_Spawner] there are no car templates to spawn", this);
    return;
  }
  const CarTemplate& car = templates[static_cast<std::size_t>(SelectedIndex())];
  spawned_ = DRV::SpawnCar(car, transform().position(), transform().rotation(), /*registerAsPlayerVehicle=*/true,
                           /*isControllable=*/true, /*isEngineRunning=*/true);
}

void DRV_Spawner::Begin() {
  // A camera made after this spawner woke did not see the car registered.
  DRV_CarControllerV3* car = spawned_.get();
  DRV_Camera* camera = engine::FindInScene<DRV_Camera>();
  if (car != nullptr && camera != nullptr && camera->target() == nullptr) camera->SetTarget(&car->sceneObject());
}
