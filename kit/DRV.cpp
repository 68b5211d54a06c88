/*
 * Builds cars from catalogue templates and moves the player's role between them. SpawnCar sets up
 * a finished car and, when asked, passes it to RegisterPlayerVehicle. Registering and letting go
 * both change the scene manager first and raise their event second, so listeners find the new
 * state in place. The template list is held by the current engine rather than in a static, so it
 * belongs to that engine's run.
 */
#include "kit/DRV.h"

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"

engine::Event<DRV_CarControllerV3&> DRV::PlayerVehicleRegistered;
engine::Event<DRV_CarControllerV3*> DRV::PlayerVehicleDeRegistered;

namespace {

// The run's templates, read on first use.
struct TemplateCache {
  std::optional<CarCatalogue> catalogue;
};

}  // namespace

const std::vector<CarTemplate>& DRV::CarTemplates() {
  TemplateCache& cache = engine::Engine::current().Get<TemplateCache>();
  if (!cache.catalogue) cache.catalogue = CarCatalogue::LoadDefault();
  return cache.catalogue->cars();
}

DRV_CarControllerV3* DRV::SpawnCar(const CarTemplate& car, engine::Vector3 position, engine::Quaternion rotation,
                                   bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning) {
  DRV_CarControllerV3& spawned = DRV_CarControllerV3::Create(car, position, rotation, car.name + kCloneSuffix);
  spawned.canControl = isControllable;
  if (isEngineRunning) {
    spawned.StartEngine();
  } else {
    spawned.KillEngine();
  }
  // Registering comes last, so listeners receive a car whose control flag and engine state are
  // already set.
  if (registerAsPlayerVehicle) RegisterPlayerVehicle(spawned);
  return &spawned;
}

void DRV::RegisterPlayerVehicle(DRV_CarControllerV3& car) {
  DRV_SceneManager::Instance().RegisterPlayer(car);
  PlayerVehicleRegistered.Raise(car);
}

void DRV::DeRegisterPlayerVehicle() {
  DRV_SceneManager& manager = DRV_SceneManager::Instance();
  // Read before the manager lets go, because the event has to carry the released car.
  DRV_CarControllerV3* released = manager.player();
  manager.DeRegisterPlayer();
  PlayerVehicleDeRegistered.Raise(released);
}
