#pragma once
// The kit's class-wide operations on cars: the ordered list of car templates,
// spawning a car from a template, and making a car the player's car or
// letting it go.
//
// The template list is the car catalogue (data/cars.json), read once per
// run; its order is the index the dealership, the templates and the spawned
// cars share.
//
// Registering goes through the run's scene manager (DRV_SceneManager), which
// loads the car's stored tuning; then PlayerVehicleRegistered is raised, so
// the layers above the kit (the paint shop restores the stored colours) add
// their part without the kit knowing them.

#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Event.h"
#include "engine/Math.h"

class DRV_CarControllerV3;

class DRV {
 public:
  // A spawned car is named after its template with this suffix ("Gol(Clone)");
  // the per-car stored tuning, parts, wheels and paint use that name.
  static constexpr const char* kCloneSuffix = "(Clone)";

  // After a car became the player's car (its stored tuning already loaded).
  static engine::Event<DRV_CarControllerV3&> PlayerVehicleRegistered;
  // After the player's car was let go; the car that was released, or nullptr
  // when there was none.
  static engine::Event<DRV_CarControllerV3*> PlayerVehicleDeRegistered;

  // This run's car templates, in catalogue order (empty when the catalogue
  // cannot be read; the error is logged then).
  [[nodiscard]] static const std::vector<CarTemplate>& CarTemplates();

  // A new car from `car` at the pose given: the player's car or not, under
  // the player's control or not, with its engine running or off.
  static DRV_CarControllerV3* SpawnCar(const CarTemplate& car, engine::Vector3 position, engine::Quaternion rotation,
                                       bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning);

  // Makes `car` the player's car, then raises PlayerVehicleRegistered.
  static void RegisterPlayerVehicle(DRV_CarControllerV3& car);
  // The player has no car any more; the car itself is left as it is.
  static void DeRegisterPlayerVehicle();
};
