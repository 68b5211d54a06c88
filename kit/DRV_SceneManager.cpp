/*
 * Records the player's car and brings the camera, the stored tuning and the customisation menu in
 * line with it.
 */
#include "kit/DRV_SceneManager.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_CustomizerExample.h"
#include "kit/DRV_Demo.h"
#include "progress/SaveKeys.h"

engine::Event<DRV_CarControllerV3&> DRV_SceneManager::CustomizationLoadRequested;

DRV_SceneManager& DRV_SceneManager::Instance() { return engine::Engine::current().Get<DRV_SceneManager>(); }

void DRV_SceneManager::StartScene() {
  // The present opcaoFps is the fallback, so the member holds the choice in force afterwards.
  opcaoFps = engine::Engine::current().prefs().GetInt(SaveKeys::kFps, opcaoFps);
  engine::Platform::setTargetFrameRate(DRV_Demo::FrameRateFor(opcaoFps));
}

void DRV_SceneManager::RegisterPlayer(DRV_CarControllerV3& car) {
  activePlayerVehicle = &car;
  if (DRV_Camera* camera = engine::FindInScene<DRV_Camera>()) camera->SetTarget(&car.sceneObject());
  // With loading off, the car is still registered and the camera still follows it.
  if (!loadCustomizationAtFirst) return;
  // Tuning comes first, so the menu refresh and the event's listeners run with it already loaded.
  DRV_Customization::LoadStats(&car);
  if (auto* menu = engine::FindInScene<DRV_CustomizerExample>(true)) menu->CheckUIs();
  CustomizationLoadRequested.Raise(car);
}

void DRV_SceneManager::DeRegisterPlayer() { activePlayerVehicle = nullptr; }
