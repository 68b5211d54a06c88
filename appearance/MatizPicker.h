#pragma once
// A colour-picker panel of the paint shop. It keeps one edit colour
// (services::ColourPicker) that the player moves by dragging on the picking
// square and bar (mouse or finger), with the alpha slider or by typing a hex
// colour; the paint shop copies it onto the car every frame while a target
// is being painted.
//
// Each time the panel is shown it captures the colours the car's materials
// have now (the starting colours the cancel operations put back) and takes
// as its edit colour that of the target being painted, which the paint shop
// must have switched on before showing the panel.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerTarget.h"
#include "services/ColourPicker.h"

namespace engine {
class Image;
class InputField;
class Slider;
class UiRect;
}  // namespace engine

class ApplyColor;

class MatizPicker : public engine::Component, public engine::PointerTarget {
 public:
  static constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1};

  engine::Color startingColorCar = kGrey;
  engine::Color startingColorRodaOriginal = kGrey;
  engine::Color startingColorRodaPersonalizadaOriginal = kGrey;
  engine::Color startingColorPinca = kGrey;
  engine::Color startingColorInsulfilm{0, 0, 0, 1};
  engine::Color startingColorRodaPersonalizadaModi = engine::Color::white();
  engine::Color startingColorRodaOriginalComprada = kGrey;
  engine::Color startingColorRodaOriginalCompradaModi = engine::Color::white();

  engine::Ref<::ApplyColor> ApplyColor;  // the paint shop, found in the scene when empty
  int indexMateialCor = 0;
  int indexRoda = 0;
  int indexSelecionarRoda = 0;
  int indexRodaCompradaOriginal = 0;
  bool isRodaPerPintada = false;
  bool isRodaCompradaOriPintada = false;

  // ---- the panel's pieces, set by the scene; any may be missing
  engine::Ref<engine::UiRect> square;        // the picking square
  engine::Ref<engine::Image> squareImage;    // its picture, tinted by the bar's choice
  engine::Ref<engine::UiRect> squareMarker;  // where the edit colour sits on it
  engine::Ref<engine::UiRect> bar;           // the picking bar, top to bottom 1 → 0
  engine::Ref<engine::UiRect> barMarker;
  engine::Ref<engine::Slider> alphaSlider;  // 0..1
  engine::Ref<engine::InputField> hexField;
  engine::Ref<engine::Image> preview;  // shows the edit colour

  // The sprites the square and the bar are drawn with, by mode: the hue bar
  // with the saturation-by-value square, or the value bar with the
  // hue-by-saturation square.
  static constexpr const char* kShadeSquareSprite = "picker_sv_square";
  static constexpr const char* kHueSquareSprite = "picker_hs_square";
  static constexpr const char* kHueBarSprite = "picker_hue_bar";
  static constexpr const char* kValueBarSprite = "picker_value_bar";

  // ---- the colours the paint shop reads: the edit colour when there is
  // one, else the starting colour of the same name
  [[nodiscard]] engine::Color color() const { return picker_.ColorOr(startingColorCar); }
  [[nodiscard]] engine::Color colorRodaOriginal() const { return picker_.ColorOr(startingColorRodaOriginal); }
  [[nodiscard]] engine::Color colorRodaPersonalizadaOriginal() const {
    return picker_.ColorOr(startingColorRodaPersonalizadaOriginal);
  }
  [[nodiscard]] engine::Color colorPinca() const { return picker_.ColorOr(startingColorPinca); }
  [[nodiscard]] engine::Color colorInsulfilm() const { return picker_.ColorOr(startingColorInsulfilm); }
  [[nodiscard]] engine::Color colorRodaPersonalizadaModi() const {
    return picker_.ColorOr(startingColorRodaPersonalizadaModi);
  }
  [[nodiscard]] engine::Color colorRodaOriginalComprada() const {
    return picker_.ColorOr(startingColorRodaOriginalComprada);
  }
  [[nodiscard]] engine::Color colorRodaOriginalCompradaModi() const {
    return picker_.ColorOr(startingColorRodaOriginalCompradaModi);
  }

  // ---- cancel: the captured colours back on the materials
  void VoltarColorCar();
  void VoltarColorRoda();
  void VoltarColorPinca();
  void VoltarColorInsulfilm();

  // ---- the picking machinery's operations
  void SetColor(engine::Color colour);
  // A hex text typed in the field; a text that is no colour puts the
  // current colour's text back.
  void SetHex(const std::string& text);
  void SetAlpha(float alpha);
  // Switches between the two picking modes.
  void MudarModo();
  [[nodiscard]] const services::ColourPicker& picker() const { return picker_; }

  void Shown() override;

  [[nodiscard]] unsigned pointerEvents() const override { return kPressed | kDragArmed | kDragged; }
  void Pressed(engine::PointerEvent& event) override;
  void DragArmed(engine::PointerEvent& event) override;
  void Dragged(engine::PointerEvent& event) override;

 private:
  enum class Grip { None, Square, Bar };
  void Pick(engine::Vector2 position);
  void CaptureStartingColors(const class ApplyColor& shop);
  void ChooseEditColor(const class ApplyColor& shop);
  // Markers, the square's tint, the alpha slider, the hex text and the preview.
  void RefreshDisplay();
  [[nodiscard]] engine::Image* barImage() const;

  services::ColourPicker picker_;
  Grip grip_ = Grip::None;
};
