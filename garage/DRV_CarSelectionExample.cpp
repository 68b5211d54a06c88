/*
 * Runs the showroom: it spawns the template cars once, inactive and at one spot, then browses by
 * changing which of them is active. At start the stored ownership and figures are loaded into the
 * catalogue entries before the first car is picked; browsing, choosing and buying then work on
 * selectedIndex. Of the two stored indexes, kSelectedIndexCar follows the car on show, while
 * kSelectedDRVVehicle2 holds the last confirmed car, to which voltarMenu returns. The frame update
 * refreshes the balance and figures and releases a rental that ran out.
 */
#include "garage/DRV_CarSelectionExample.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/AlugarCarro.h"
#include "garage/GarageServices.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_HoodCamera.h"
#include "kit/DRV_SceneManager.h"
#include "kit/KitSettings.h"
#include "kit/ShowroomCamera.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"
#include "services/Localization.h"

// [SECTION] helpers
// [SECTION] lifecycle
// [SECTION] browsing and choosing
// [SECTION] screen

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* found = object.get()) found->setActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* found = label.get()) found->text = std::move(text);
}

void SetClickable(const engine::Ref<engine::SceneObject>& object, bool clickable) {
  if (engine::SceneObject* found = object.get()) {
    if (auto* button = found->Find<engine::Button>()) button->interactable = clickable;
  }
}

}  // namespace

// ============================================================================
// [SECTION] helpers

DRV_CarSelectionExample& DRV_CarSelectionExample::Instance() {
  // The cached component is tried first, then a search of the scene, and only then is a new one
  // made; either result is cached for the next call.
  if (DRV_CarSelectionExample* live = instance.get()) return *live;
  if (auto* found = engine::FindInScene<DRV_CarSelectionExample>()) {
    instance = found;
    return *found;
  }
  DRV_CarSelectionExample& made =
      engine::SceneObject::Create("_DRV_CarSelectionExample").Add<DRV_CarSelectionExample>();
  instance = made;
  return made;
}

void DRV_CarSelectionExample::fillFromCatalogue(const std::vector<CarTemplate>& templates) {
  cars.clear();
  cars.reserve(templates.size());
  // Entries are copied, so ownership and tuning written to them later leave the templates
  // unchanged.
  for (const CarTemplate& car : templates) cars.push_back(car.listing);
}

int DRV_CarSelectionExample::ClampIndex(int index) const {
  // An empty catalogue also gives 0, so the result still needs the range check that currentCar
  // does.
  return index >= 0 && static_cast<std::size_t>(index) < cars.size() ? index : 0;
}

// The bare catalogue name is the key of the owned flag; the other stored values add a suffix to
// it.
bool DRV_CarSelectionExample::IsStoredOwned(const CarBluePrint& car) { return Store().GetInt(car.nomeCar, 0) != 0; }

bool DRV_CarSelectionExample::IsStoredRented(const CarBluePrint& car) {
  return Store().GetInt(car.nomeCar + std::string(SaveKeys::kRentedSuffix), 0) != 0;
}

CarBluePrint* DRV_CarSelectionExample::currentCar() {
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= cars.size()) {
    engine::Log::Error("Vehicle is missing!", this);
    return nullptr;
  }
  // Points into the vector, so it must not be kept across a refill of the catalogue.
  return &cars[static_cast<std::size_t>(selectedIndex)];
}

DRV_CarControllerV3* DRV_CarSelectionExample::currentVehicle() const {
  // Unlike currentCar, this fails without logging; callers just skip the step.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= _spawnedVehicles.size()) return nullptr;
  return _spawnedVehicles[static_cast<std::size_t>(selectedIndex)].get();
}

void DRV_CarSelectionExample::ShowOnly(int index) {
  for (std::size_t i = 0; i < _spawnedVehicles.size(); ++i) {
    if (DRV_CarControllerV3* car = _spawnedVehicles[i].get())
      car->sceneObject().setActive(static_cast<int>(i) == index);
  }
}

void DRV_CarSelectionExample::MakePlayersCar(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _spawnedVehicles.size()) return;
  if (DRV_CarControllerV3* car = _spawnedVehicles[static_cast<std::size_t>(index)].get()) {
    DRV::RegisterPlayerVehicle(*car);
  }
}

void DRV_CarSelectionExample::SetShowroomOrbit(bool on) {
  if (DRV_Camera* camera = DRVCamera.get()) {
    if (ShowroomCamera* showroom = camera->showroom()) showroom->setEnabled(on);
  }
}

void DRV_CarSelectionExample::ShowRentalControls(bool rented) {
  // The rent button and its caption are the opposite of the countdown: one side is on while the
  // other is off.
  SetClickable(btnAds, !rented);
  setActive(alugarTxt, !rented);
  if (engine::Text* countdown = cronometroAlugarTxt.get()) countdown->sceneObject().setActive(rented);
}

std::string DRV_CarSelectionExample::FormatTime(float seconds) {
  // A negative or undefined duration shows as nothing left; a huge one is
  // held where the minutes still fit.
  const double t = std::isfinite(seconds) && seconds > 0 ? std::min(static_cast<double>(seconds), 1e9) : 0.0;
  // Minutes are not folded into hours: 125.9 seconds gives "02:05" and 3700 gives "61:40".
  const auto minutes = static_cast<long long>(std::floor(t / 60.0));
  const auto secs = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
  return fmt::format("{:02}:{:02}", minutes, secs);
}

// ============================================================================
// [SECTION] lifecycle

void DRV_CarSelectionExample::Wake() { instance = this; }

void DRV_CarSelectionExample::Teardown() {
  // Leaves the reference alone when another component has already taken it over.
  if (instance.get() == this) instance = nullptr;
}

void DRV_CarSelectionExample::Begin() {
  // The rentals that ended (or were cancelled by a clock set back) must have
  // cleared their flags before the flags are read below; the rental component
  // does that when it is created, so it is made now if the scene has none.
  (void)AlugarCarro::Instance();
  engine::Prefs& prefs = Store();
  // Clamping uses the size of the catalogue, so the entries must have been filled in before this
  // runs.
  IndexCarAtual = ClampIndex(prefs.GetInt(SaveKeys::kSelectedIndexCar, 0));
  for (CarBluePrint& car : cars) {
    // A free car counts as owned at start even if its key was never written.
    car.isUnlocked = car.valorCarro == 0 || IsStoredOwned(car);
    // The entry's own figure is the fallback, so a car that was never tuned keeps its catalogue
    // values.
    car.potencia = prefs.GetInt(car.nomeCar + std::string(SaveKeys::kPotenciaSuffix), car.potencia);
    car.torque = prefs.GetFloat(car.nomeCar + std::string(SaveKeys::kTorqueSuffix), car.torque);
    car.peso = prefs.GetInt(car.nomeCar + std::string(SaveKeys::kPesoSuffix), car.peso);
  }
  // Written after the owned flags above, so on the very first start a
  // starter car counts as owned only when it is free.
  for (std::string_view starter : kStarterCars) prefs.SetInt(starter, 1);
  if (!DRVCamera) DRVCamera = engine::FindInScene<DRV_Camera>();
  // Has to follow the loop above, since it decides by isUnlocked which car may be shown.
  CreateVehicles();
  // Read after the vehicles are made, because that step may have moved the selection back to car
  // 0.
  if (const CarBluePrint* car = currentCar()) PassarValorCenas::classeCarro = car->classe;
  if (!ApplyColor) ApplyColor = GarageServices::Current().FindPaintShop();
  Wallet::EnsureCreated();
}

void DRV_CarSelectionExample::CreateVehicles() {
  // Without a spawn point the cars stand at the origin, unrotated.
  const engine::Vector3 position = spawnPosition ? spawnPosition->transform().position() : engine::Vector3{};
  const engine::Quaternion rotation =
      spawnPosition ? spawnPosition->transform().rotation() : engine::Quaternion::identity();
  for (const CarTemplate& carTemplate : DRV::CarTemplates()) {
    DRV_CarControllerV3* car = DRV::SpawnCar(carTemplate, position, rotation, false, false, false);
    if (car == nullptr) continue;
    // All cars share one position, so each stays inactive until it is selected.
    car->sceneObject().setActive(false);
    _spawnedVehicles.emplace_back(car);
  }

  engine::Prefs& prefs = Store();
  const int stored = prefs.GetInt(SaveKeys::kSelectedIndexCar, 0);
  selectedIndex = ClampIndex(stored);
  // A stored index outside the catalogue is put right in the store too, so
  // the race spawns the car shown here.
  if (selectedIndex != stored) prefs.SetInt(SaveKeys::kSelectedIndexCar, selectedIndex);
  CarBluePrint* car = currentCar();
  if (car == nullptr) return;
  car->isAlugado = IsStoredRented(*car);
  // Browsing stores the index of locked cars too, so the stored car may be one the player cannot
  // drive. In that case the selection and both stored indexes go back to car 0.
  if (car->isUnlocked || car->isAlugado) {
    ShowOnly(selectedIndex);
    MakePlayersCar(selectedIndex);
    prefs.SetInt(SaveKeys::kSelectedDRVVehicle2, selectedIndex);
  } else {
    ShowOnly(0);
    selectedIndex = 0;
    prefs.SetInt(SaveKeys::kSelectedIndexCar, 0);
    prefs.SetInt(SaveKeys::kSelectedDRVVehicle2, 0);
    MakePlayersCar(0);
  }
  SetShowroomOrbit(true);
}

// ============================================================================
// [SECTION] browsing and choosing

void DRV_CarSelectionExample::SpawnVehicle() {
  // Everything is hidden first, so no earlier car stays visible in the same place.
  ShowOnly(-1);
  if (DRV_CarControllerV3* car = currentVehicle()) car->sceneObject().setActive(true);
}

void DRV_CarSelectionExample::PrepareCurrentCarBeforeSwitch() {
  DRV_CarControllerV3* car = currentVehicle();
  if (car == nullptr) return;
  // The hood camera keeps its height across the switch instead of dropping
  // with a car that is about to be hidden.
  if (auto* hood = car->sceneObject().FindBelow<DRV_HoodCamera>(true)) hood->CaptureAndLockImmediate(true);
}

void DRV_CarSelectionExample::NextVehicle() { Browse(+1); }
void DRV_CarSelectionExample::PreviousVehicle() { Browse(-1); }

void DRV_CarSelectionExample::Browse(int step) {
  // Must come before the index changes, as it works on the car that is about to be hidden.
  PrepareCurrentCarBeforeSwitch();
  const int count = static_cast<int>(_spawnedVehicles.size());
  if (count == 0) {
    engine::Log::Error("Vehicle is missing!", this);
    return;
  }
  selectedIndex += step;
  // The list wraps at both ends: with five cars, stepping on from 4 gives 5 and becomes 0, and
  // stepping back from 0 gives -1 and becomes 4.
  if (selectedIndex >= count) selectedIndex = 0;
  if (selectedIndex < 0) selectedIndex = count - 1;
  // Only the shown index is stored while browsing; the confirmed one waits for SelectVehicle.
  Store().SetInt(SaveKeys::kSelectedIndexCar, selectedIndex);
  if (CarBluePrint* car = currentCar()) {
    // Only the stored flags count here: a free car whose key was never
    // written shows as locked once browsed to.
    car->isAlugado = IsStoredRented(*car);
    car->isUnlocked = IsStoredOwned(*car);
    ShowRentalControls(car->isAlugado);
  }
  SpawnVehicle();
  MakePlayersCar(selectedIndex);
}

void DRV_CarSelectionExample::SelectVehicle() {
  CarBluePrint* car = currentCar();
  if (car == nullptr) return;
  // Ownership is read afresh from the store, while the rented state is the one already held in the
  // entry.
  car->isUnlocked = IsStoredOwned(*car);
  if (!car->isUnlocked && !car->isAlugado) {
    // A car that is neither owned nor rented cannot be confirmed, so the showroom goes back to the
    // last confirmed one.
    voltarMenu();
    return;
  }
  engine::Prefs& prefs = Store();
  MakePlayersCar(selectedIndex);
  prefs.SetInt(SaveKeys::kSelectedDRVVehicle2, selectedIndex);
  PassarValorCenas::classeCarro = car->classe;
  prefs.SetInt(SaveKeys::kSelectedIndexCar, selectedIndex);
  IndexCarAtual = prefs.GetInt(SaveKeys::kSelectedIndexCar, 0);
  SetShowroomOrbit(false);
  // Loading comes last, once the index and class for the next scene are set. With an empty scene
  // name the player stays here.
  if (!nextScene.empty()) OpenScene();
}

void DRV_CarSelectionExample::voltarMenu() {
  ShowOnly(-1);
  // Clamped because the stored value may lie outside the present catalogue; with nothing stored,
  // car 0 is shown.
  IndexCarAtual = ClampIndex(Store().GetInt(SaveKeys::kSelectedDRVVehicle2, 0));
  selectedIndex = IndexCarAtual;
  if (DRV_CarControllerV3* car = currentVehicle()) car->sceneObject().setActive(true);
  // Brings the shown index back in line with the confirmed one, so a restart does not reopen the
  // car that was turned down.
  Store().SetInt(SaveKeys::kSelectedIndexCar, selectedIndex);
  MakePlayersCar(selectedIndex);
}

void DRV_CarSelectionExample::comprarCarro() {
  CarBluePrint* car = currentCar();
  if (car == nullptr) return;
  // An owned car is never charged again (its buy button is hidden, but a
  // second press in the same frame could still reach here).
  if (car->isUnlocked || !Wallet::CanAfford(qntDinheiro, car->valorCarro)) return;
  car->isUnlocked = true;
  Store().SetInt(car->nomeCar, 1);
  setActive(btnAds, false);
  const int balance = Wallet::Charge(car->valorCarro);
  // This frame's balance follows the purchase, so a second purchase before
  // the next frame is judged on what is left.
  qntDinheiro = balance;
  // Called once the owned flag and the new balance are both in place.
  GarageServices::Current().SetCarData();
}

void DRV_CarSelectionExample::DeSelectVehicle() {
  DRV::DeRegisterPlayerVehicle();
  if (DRV_CarControllerV3* car = currentVehicle()) {
    if (const engine::SceneObject* point = spawnPosition.get()) {
      // The car is put back on its spot; without a spawn point it stays where it stands but is
      // still brought to rest below.
      car->transform().SetPose(point->transform().position(), point->transform().rotation());
    }
    car->KillEngine();
    car->canControl = false;
    if (engine::Body* body = car->rigidbody()) {
      body->ResetInertia();
      // Moving the car does not stop it: both velocities are cleared, or it would carry its old
      // motion on from the new spot.
      body->setVelocity({});
      body->setAngularVelocity({});
    }
  }
  SetShowroomOrbit(true);
}

void DRV_CarSelectionExample::OpenScene() { engine::Scenes::Load(nextScene); }

// ============================================================================
// [SECTION] screen

void DRV_CarSelectionExample::Tick() {
  qntDinheiro = Wallet::Balance();
  // When the wallet resets itself, the balance read just above is out of date, so this frame shows
  // and judges purchases by 0.
  if (Wallet::ResetIfEdited()) qntDinheiro = 0;
  SetText(dinheiroTxt, Wallet::Format(qntDinheiro));
  SetText(dinheiroTxt2, Wallet::Format(qntDinheiro));
  UpdateUi();
  GarageServices::Current().PaintShopFrame(*this);
}

void DRV_CarSelectionExample::UpdateUi() {
  // The range is tested here instead of through currentCar, which would log an error every frame
  // while there is no car.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= cars.size()) return;
  CarBluePrint& car = cars[static_cast<std::size_t>(selectedIndex)];
  SetText(potenciaTxt, std::to_string(car.potencia) + " " + services::Localization::Instance().Get("horse power"));
  SetText(torqueTxt, KitSettings::current().TorqueText(car.torque));
  SetText(classeCarTxt, car.classe);
  SetText(motorTxt, car.motor);
  SetText(pesoTxt, std::to_string(car.peso) + " Kg");
  SetText(TracaoTxt, car.tracao);

  // Ownership wins over a rental: a car bought while rented shows as owned.
  const bool rented = car.isAlugado && !car.isUnlocked;
  setActive(btnComprar, !car.isUnlocked && !rented);
  setActive(btnSelecionar, car.isUnlocked || rented);
  // The rent button stays visible during a rental; ShowRentalControls is what makes it
  // unclickable.
  setActive(btnAds, !car.isUnlocked);
  if (!car.isUnlocked && !rented) {
    if (engine::SceneObject* buy = btnComprar.get()) {
      // The price is written to the first text found below the buy button, inactive objects
      // included.
      if (auto* price = buy->FindBelow<engine::Text>(true)) price->text = Wallet::Format(car.valorCarro);
    }
  }

  AlugarCarro& rental = AlugarCarro::Instance();
  if (rental.IsCarRented(car.nomeCar)) {
    const double remaining = rental.GetRemainingTime(car.nomeCar);
    SetText(cronometroAlugarTxt, FormatTime(static_cast<float>(remaining)));
    // At zero the entry is released and the controls return in the same frame. The confirmed index
    // is set to 0, so voltarMenu no longer leads back to the car whose rental ended.
    if (remaining <= 0) {
      car.isAlugado = false;
      ShowRentalControls(false);
      Store().SetInt(SaveKeys::kSelectedDRVVehicle2, 0);
    }
  }
}
