#pragma once
// The dealership: the garage screen on which the player browses the car
// catalogue, sees each car's figures, buys cars with coins and confirms the
// car of the next race. Every other garage screen works on the car this one
// shows, through its single instance.
//
// A car is locked, owned (its key name holds 1) or rented (a running
// rental, and not owned). Two keys record the choice: "selectedIndexCar" is
// the car on show (the race spawns it), "SelectedDRVVehicle2" the car last
// confirmed for driving; going back to the menu puts the first back to the
// second, so a race never starts with a car that was only looked at.
//
// The catalogue `cars`, the kit's list of car templates and the spawned cars
// share one index.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "garage/CarBluePrint.h"

namespace engine {
class Text;
}  // namespace engine

class DRV_Camera;
class DRV_CarControllerV3;

class DRV_CarSelectionExample : public engine::Component {
 public:
  // The starter cars, owned by every player from the first start.
  static constexpr std::string_view kStarterCars[] = {"clio", "celta", "gol"};

  // The dealership of the loaded scene, made on a new object
  // "_DRV_CarSelectionExample" when the scene has none.
  static DRV_CarSelectionExample& Instance();
  static inline engine::Ref<DRV_CarSelectionExample> instance;

  // One spawned car per template, in the templates' order.
  std::vector<engine::Ref<DRV_CarControllerV3>> _spawnedVehicles;
  engine::Ref<engine::SceneObject> spawnPosition;  // the showroom point
  int selectedIndex = 0;                           // the car on show
  int IndexCarAtual = 0;                           // the car last confirmed for driving
  engine::Ref<DRV_Camera> DRVCamera;               // looked up in the scene when empty
  std::string nextScene;                           // opened after a car is confirmed; empty stays
  int qntDinheiro = 0;                             // the balance as read this frame
  engine::Ref<engine::Text> dinheiroTxt;
  engine::Ref<engine::Text> dinheiroTxt2;
  engine::Ref<engine::Text> classeCarTxt;
  engine::Ref<engine::Text> motorTxt;
  engine::Ref<engine::Text> potenciaTxt;
  engine::Ref<engine::Text> torqueTxt;
  engine::Ref<engine::Text> pesoTxt;
  engine::Ref<engine::Text> valorCarTxt;
  engine::Ref<engine::Text> TracaoTxt;
  std::vector<CarBluePrint> cars;
  engine::Ref<engine::SceneObject> btnComprar;     // its child text carries the price
  engine::Ref<engine::SceneObject> btnSelecionar;  // drive this car
  engine::Ref<engine::SceneObject> btnAds;         // rent it by watching an advert
  engine::Ref<engine::SceneObject> alugarTxt;      // the rent caption
  engine::Ref<engine::Text> cronometroAlugarTxt;   // the rental countdown
  engine::Ref<engine::Component> ApplyColor;       // the scene's paint shop, when it has one
  bool rodaComprada = false;                       // mirrors of the wheel shop's state
  int indexSelecionarRoda = 0;

  // Fills `cars` from the kit's car templates (DRV::CarTemplates()), in
  // their order, so the catalogue and the spawned cars share one index.
  void fillFromCatalogue(const std::vector<CarTemplate>& templates);

  void Wake() override;
  void Begin() override;
  void Tick() override;
  void Teardown() override;

  void CreateVehicles();
  void SpawnVehicle();
  void UpdateUi();
  void NextVehicle();
  void PreviousVehicle();
  void SelectVehicle();
  void voltarMenu();
  void comprarCarro();
  void DeSelectVehicle();
  void OpenScene();
  void PrepareCurrentCarBeforeSwitch();

  // Minutes and seconds, two digits at least each: 600 gives "10:00".
  [[nodiscard]] static std::string FormatTime(float seconds);

  // The catalogue entry on show, or nullptr (logged) when there is none.
  [[nodiscard]] CarBluePrint* currentCar();
  // The spawned car on show, or nullptr.
  [[nodiscard]] DRV_CarControllerV3* currentVehicle() const;
  // The rent button usable and its caption shown, or the countdown shown.
  void ShowRentalControls(bool rented);

 private:
  // An index into the catalogue; one outside it (a save from a larger
  // catalogue) is car 0.
  [[nodiscard]] int ClampIndex(int index) const;
  [[nodiscard]] static bool IsStoredOwned(const CarBluePrint& car);
  [[nodiscard]] static bool IsStoredRented(const CarBluePrint& car);
  void ShowOnly(int index);
  void MakePlayersCar(int index);
  void SetShowroomOrbit(bool on);
  void Browse(int step);
};
