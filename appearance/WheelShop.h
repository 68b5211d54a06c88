#pragma once
// What the two wheel shops (custom wheels, ComprarRoda; original wheels,
// ComprarRodaOriginal) share: a slider steps through the shop's catalogue and
// fits the wheel under it to the player's car at once; a wheel owned for the
// car is selected for free, any other bought with coins; back puts the
// car's stored wheels on again.
//
// Each car remembers which kind of wheel it wears ("indexSelecionarRoda":
// 0 factory, 1 original, 2 custom; 0 counts as custom once a custom wheel
// is owned), the wheel of each kind and, under its name followed by the
// wheel's code, each wheel it owns.
//
// A slider position outside the shop's entries, prices or catalogue is
// ignored (logged): a slider range that does not match the data must not
// sell or fit the wrong wheel.

#include <string>
#include <string_view>
#include <vector>

#include "appearance/ComprouRodaBluePrint.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "kit/DRV_ChangableWheels.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

class ApplyColor;
class DRV_CarControllerV3;
struct RodaPersonalizadaBluePrint;

class WheelShop : public engine::Component {
 public:
  // Wheel kind codes.
  static constexpr int kFactory = 0;
  static constexpr int kOriginal = 1;
  static constexpr int kCustom = 2;

  engine::Ref<engine::Slider> sliderRoda;
  engine::Ref<engine::SceneObject> btnComprarRoda;  // its child text shows the price
  engine::Ref<engine::SceneObject> btnSelecionar;
  int indexRoda = 0;
  std::vector<int> valorRoda;
  std::vector<ComprouRodaBluePrint> comprouRodaBluePrint;
  bool voltarRodaOriginal = false;
  int indexRodaOriginal = 0;
  int indexRodaAtual = 0;
  int indexSelecionarRoda = 0;
  engine::Ref<DRV_CarControllerV3> vehicle;
  int qntDinheiro = 0;
  engine::Ref<ApplyColor> applyColor;
  int indexRodaInicial = 0;

  // Raised after a wheel was bought or selected: the wheel record of the
  // cloud save is uploaded then.
  static engine::Event<> WheelDataChanged;

  // Fills the prices and entries from the shop's catalogue when the scene
  // gave none; the number of slider positions.
  std::size_t LoadCatalogue();

  void ChangeWheelsBySlider(engine::Slider& slider);
  void ChangeWheelsToPosition(float sliderValue);
  void comprarRoda();
  void selecionarRoda();
  void voltarRoda();

  // Puts the car's factory wheels back (no size correction).
  static void PutFactoryWheelsBack(DRV_CarControllerV3& car, int carIndex);

  void Wake() override;
  void Shown() override;

 protected:
  // The shop's catalogue, in slider order (nullptr without one).
  [[nodiscard]] virtual const std::vector<DRV_ChangableWheels::Entry>* Catalogue() const = 0;
  // The model the slider shows at a position.
  [[nodiscard]] virtual const WheelModel* ShownModel(int position) const = 0;
  // The model a car of this shop's kind wears, by identifier.
  [[nodiscard]] virtual const WheelModel* FittedModel(int identifier) const = 0;
  // The other shop's kind, by identifier.
  [[nodiscard]] virtual const WheelModel* OtherKindModel(int identifier) const = 0;
  // A kind of wheel's keys after the car's name: the identifier fitted and
  // the flag that the car owns one.
  struct KindKeys {
    std::string_view selected;
    std::string_view owned;
  };
  // This shop's kind (its code and keys) and the other shop's.
  WheelShop(int kindCode, KindKeys own, KindKeys other) : kindCode_(kindCode), own_(own), other_(other) {}
  // Whether a car with this kind code wears this shop's kind.
  [[nodiscard]] virtual bool WearsThisKind(int kind) const = 0;
  // The key of the stored colour of a wheel on the car on show.
  [[nodiscard]] virtual std::string ColourKey(const ComprouRodaBluePrint& entry) const = 0;
  [[nodiscard]] virtual std::string InitialColourKey() const = 0;
  [[nodiscard]] virtual const RodaPersonalizadaBluePrint* Materials(const ApplyColor& paint, int wheel) const = 0;
  // What the first slider position remembers of the catalogue.
  virtual void SetInitial(const ComprouRodaBluePrint& entry) = 0;
  // Stores what buying or selecting writes beyond the shared keys.
  virtual void StoreChoice(const std::string& name, const ComprouRodaBluePrint& entry) = 0;
  virtual void SetBought(bool bought) = 0;
  // The shop panel and the panel to return to after a choice.
  [[nodiscard]] virtual engine::SceneObject* ShopPanel() const = 0;
  [[nodiscard]] virtual engine::SceneObject* ReturnPanel() const = 0;

  // The model at `index` of a catalogue that may be missing.
  template <class Catalogue>
  [[nodiscard]] static const WheelModel* ModelOf(const Catalogue* catalogue, int index) {
    return catalogue != nullptr ? catalogue->ModelAt(index) : nullptr;
  }

  [[nodiscard]] std::string CarName() const;
  [[nodiscard]] int CarId() const;

 private:
  [[nodiscard]] bool Valid(int position) const;
  int kindCode_;
  KindKeys own_;
  KindKeys other_;
  // Ownership, buttons and wheel colour of one slider position.
  void ShowEntry(int position, const std::string& colourKey, int wheel);
  // Stores the wheel under the slider as the car's, uploads, closes the shop.
  void Choose(ComprouRodaBluePrint& entry);
  DRV_CarControllerV3* Car();
};
