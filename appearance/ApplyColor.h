#pragma once
// The paint shop: the tables of every car's body, factory-wheel, caliper and
// tint materials and of every wheel model's materials; the live preview of
// the picker's edit colour on the car on show; the four purchases; and,
// whenever a car becomes the player's car in a scene with a paint shop, its
// stored colours put back on its materials.
//
// Made in the menu scene on an object that stays active, so it runs every
// frame and is found in the scene when the dealership registers a car. Its
// creation also renumbers a selected car of an older save once (the
// dealership reads the number when it starts, after every creation).
//
// Tables are indexed by the car's carIdentifierNuvem and by the wheel
// identifiers; an index outside a table is logged and that step skipped.

#include <string>
#include <vector>

#include "appearance/CorCarBluePrint.h"
#include "appearance/RodaPersonalizadaBluePrint.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}  // namespace engine

class DRV_CarControllerV3;
class DRV_CarSelectionExample;
class MatizPicker;

class ApplyColor : public engine::Component {
 public:
  // ---- the material tables (BuildTables fills them from the catalogues)
  std::vector<CorCarBluePrint> materialCarBluePrint;
  std::vector<engine::Ref<engine::Material>> materialRodaOriginal;
  std::vector<engine::Ref<engine::Material>> materialPincaFreio;
  std::vector<engine::Ref<engine::Material>> materialInsulfilm;
  std::vector<RodaPersonalizadaBluePrint> materialRodaPerzonalizadaBluePrint;
  std::vector<RodaPersonalizadaBluePrint> materialRodaCompradaOriginalBluePrint;

  // ---- the screen
  engine::Ref<MatizPicker> mzp;   // body, wheels, calipers
  engine::Ref<MatizPicker> mzp2;  // tint
  engine::Ref<engine::SceneObject> pnlPintInicial;
  engine::Ref<engine::SceneObject> pnlPintEspecifico;
  engine::Ref<engine::SceneObject> BtnComprarPintura;
  engine::Ref<engine::SceneObject> BtnComprarPinturaRoda;
  engine::Ref<engine::SceneObject> BtnComprarPinturaPinca;
  engine::Ref<engine::SceneObject> BtnVoltarPintRoda;
  engine::Ref<engine::SceneObject> BtnVoltarPintPinca;
  engine::Ref<engine::SceneObject> pnlInsulfilm;
  engine::Ref<engine::SceneObject> pnlPersonalizaçãoEste;
  engine::Ref<DRV_CarSelectionExample> dealership;  // found when first shown, for its wallet text

  // ---- the car on show, as refreshed every frame
  engine::Ref<DRV_CarControllerV3> vehicle;
  bool isPinturaCarro = false;
  bool isPinturaRoda = false;
  bool isPinturaPinca = false;
  bool isPinturaInsulfilm = false;
  int rodaIdentifierPersonalizada = 0;
  int rodaIdentifierCompradaOriginal = 0;
  int indexSelecionarRoda = 0;
  std::string siglaRodaCompradaOriginalSelecionada;
  bool rodaCompradaTunning = false;
  bool rodaCompradaOriginal = false;
  bool isRodaPerPintada = false;
  bool isRodaCompradaOriPintada = false;
  int qntDinheiro = 0;

  // ---- prices, coins
  int valorPinturaCarro = 1000;
  int valorPinturaRoda = 700;
  int valorPinturaPinca = 600;
  int valorPinturaInsulfilm = 800;

  // ---- the one-time renumbering of the selected car
  int indexCarroAtualizacao = 0;
  int indexCarroNovoValor = 0;
  bool isAtualizado = false;

  // Raised after the tint purchase stored its colour: the colour record of
  // the cloud save is uploaded then (and by no other purchase).
  static engine::Event<> ColorDataChanged;

  // The scene's paint shop, set when it is created; nullptr when none lives.
  [[nodiscard]] static ApplyColor* Instance();

  // The selected car's number in the renumbered catalogue: 4..14 move up,
  // the rest stay.
  [[nodiscard]] static int RenumberedCarIndex(int index);

  // Fills the tables from the car catalogue and the wheel catalogues, with
  // the same shared materials the cars are drawn with.
  void BuildTables();

  void PinturaCarro(bool on) { isPinturaCarro = on; }
  void PinturaRoda(bool on) { isPinturaRoda = on; }
  void PinturaPinca(bool on) { isPinturaPinca = on; }
  void PinturaInsulfilm(bool on) { isPinturaInsulfilm = on; }
  void comprarPinturaCarro();
  void comprarPinturaRoda();
  void comprarPinturaPinca();
  void comprarPinturaInsulfilm();
  void NovosValoresIntexAtualizacao();

  // Puts `car`'s stored colours on its materials.
  void ApplyStoredColors(const DRV_CarControllerV3& car) const;

  // Whether the car shows its custom wheel (bought, and the wheel kind is
  // none chosen yet or custom).
  [[nodiscard]] bool showsCustomWheel() const {
    return rodaCompradaTunning && (indexSelecionarRoda == 0 || indexSelecionarRoda == 2);
  }

  // Table look-ups: nullptr (logged) for an index outside the table.
  [[nodiscard]] engine::Material* BodyMaterial(int car) const;
  [[nodiscard]] engine::Material* FactoryWheelMaterial(int car) const;
  [[nodiscard]] engine::Material* CaliperMaterial(int car) const;
  [[nodiscard]] engine::Material* TintMaterial(int car) const;
  [[nodiscard]] const RodaPersonalizadaBluePrint* CustomWheel(int wheel) const;
  [[nodiscard]] const RodaPersonalizadaBluePrint* OriginalWheel(int wheel) const;
  [[nodiscard]] static engine::Material* PerCar(const RodaPersonalizadaBluePrint* wheel, int car);
  // Sets the material's colour when there is a material.
  static void Paint(engine::Material* material, engine::Color colour);

  void Wake() override;
  void Begin() override;
  void Tick() override;
  void Teardown() override;

 private:
  void Refresh(const DRV_CarControllerV3& car);
  // Paints the parts being edited with the pickers' colours: every frame,
  // and once more at a purchase, so the colour bought is the one the car
  // shows even when it was picked in the same frame.
  void PaintPreview(const DRV_CarControllerV3& car);
  // Charges the price against the balance read this frame; false when it is short.
  bool Charge(int price);
  static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
  void CloseSpecificPanel(const engine::Ref<engine::SceneObject>& buyButton,
                          const engine::Ref<engine::SceneObject>& backButton);

  engine::EventToken registered_;
};
