#pragma once
// The kit's scene manager: which car is the player's, one per run.
//
// Making a car the player's car points the kit's camera (when the scene has
// one) at it and, while `loadCustomizationAtFirst` is on, loads the car's
// stored tuning (DRV_Customization::LoadStats), refreshes the customisation
// menu when the scene has one, and tells the layers above with
// CustomizationLoadRequested. Letting the car
// go leaves the camera where it looks: in the garage the released car stays
// on show.
//
// The player's car is held weakly: once the car is destroyed (a scene load),
// there is no player's car.
//
// The class-wide operations that spawn and register cars are DRV's (kit/DRV.h).

#include "engine/Event.h"
#include "engine/Object.h"
#include "kit/DRV.h"

class DRV_CarControllerV3;

class DRV_SceneManager {
 public:
  // The player's car; empty when there is none.
  engine::Ref<DRV_CarControllerV3> activePlayerVehicle;
  // Load a car's stored tuning when it becomes the player's car. The game
  // keeps its tuning per car, so it is on.
  bool loadCustomizationAtFirst = true;
  // The stored frame-rate choice ("fps"): 0 runs at 30 frames a second, any
  // other at 60.
  int opcaoFps = 1;

  // Raised while a car becomes the player's car with loadCustomizationAtFirst
  // on, once its stored tuning is on it.
  static engine::Event<DRV_CarControllerV3&> CustomizationLoadRequested;

  // This run's scene manager (one per engine).
  [[nodiscard]] static DRV_SceneManager& Instance();

  // What the manager does as a scene with it starts: the frame rate of the
  // stored choice (opcaoFps when none is stored) becomes the target.
  void StartScene();

  void RegisterPlayer(DRV_CarControllerV3& car);
  void DeRegisterPlayer();
  [[nodiscard]] DRV_CarControllerV3* player() const { return activePlayerVehicle.get(); }
};
