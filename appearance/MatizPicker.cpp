/*
 * Runs the colour picker panel of the paint shop. Shown reads the car's wheel choices, captures
 * the colours on its materials and picks the edit colour from them. Presses, drags, the slider and
 * the hex field then change only picker_, and RefreshDisplay redraws the panel from it. The Voltar
 * operations paint the captured colours back, relying on the indices and flags read in Shown, so
 * they belong after it.
 */
#include "appearance/MatizPicker.h"

#include <algorithm>
#include <string>

#include "appearance/ApplyColor.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "progress/SaveKeys.h"

namespace {

// The callers pass the present starting colour as fallback, so a missing material leaves that
// colour as it was.
engine::Color ColourOf(const engine::Material* material, engine::Color fallback) {
  return material != nullptr ? material->color() : fallback;
}

// Where a canvas point lies in a rectangle, each axis 0..1, y upwards.
engine::Vector2 Inside(const engine::Rect& r, engine::Vector2 p) {
  const float x = r.width > 0 ? (p.x - r.x) / r.width : 0;
  // Canvas y grows downwards, so it is flipped: in a rectangle from y 100 with height 200, a point
  // at 150 gives 1 - 0.25 = 0.75. An empty rectangle gives 0 instead of dividing by zero.
  const float y = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
  // Keeps a drag that has left the rectangle on its nearest edge.
  return {std::clamp(x, 0.0F, 1.0F), std::clamp(y, 0.0F, 1.0F)};
}

}  // namespace

// ============================================================================
// [SECTION] shown

void MatizPicker::Shown() {
  // The word "class" is needed because the member ApplyColor hides the type of the same name
  // inside this class.
  if (ApplyColor.get() == nullptr) ApplyColor = engine::FindInScene<class ApplyColor>();
  const class ApplyColor* shop = ApplyColor.get();
  const DRV_CarControllerV3* car = DRV_SceneManager::Instance().player();
  // Without a shop or a player's car there is nothing to capture; the earlier colours and indices
  // stay, and the panel is still drawn from them.
  if (shop == nullptr || car == nullptr) {
    RefreshDisplay();
    return;
  }
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  const std::string& name = car->sceneObject().name();
  indexMateialCor = car->carIdentifierNuvem;
  indexRoda = prefs.GetInt(name + std::string(SaveKeys::kSelectedRoda2Suffix), 0);
  indexRodaCompradaOriginal = prefs.GetInt(name + std::string(SaveKeys::kSelectedRodaOriginalSuffix), 0);
  indexSelecionarRoda = prefs.GetInt(name + std::string(SaveKeys::kIndexSelecionarRodaSuffix), 0);
  isRodaPerPintada = prefs.GetInt(name + std::string(SaveKeys::kRodaPerPintadaSuffix), 0) != 0;
  isRodaCompradaOriPintada = prefs.GetInt(name + std::string(SaveKeys::kRodaCompradaOriPintadaSuffix), 0) != 0;
  // The order matters: capturing uses the indices just read, and choosing the edit colour uses the
  // colours just captured.
  CaptureStartingColors(*shop);
  ChooseEditColor(*shop);
  RefreshDisplay();
}

void MatizPicker::CaptureStartingColors(const class ApplyColor& shop) {
  const int c = indexMateialCor;
  startingColorCar = ColourOf(shop.BodyMaterial(c), startingColorCar);
  startingColorRodaOriginal = ColourOf(shop.FactoryWheelMaterial(c), startingColorRodaOriginal);
  startingColorPinca = ColourOf(shop.CaliperMaterial(c), startingColorPinca);
  startingColorInsulfilm = ColourOf(shop.TintMaterial(c), startingColorInsulfilm);
  // Each wheel has two colours to remember: that of its common original material and that of its
  // material for this car. Both keep their old values when the shop has no such wheel.
  if (const RodaPersonalizadaBluePrint* custom = shop.CustomWheel(indexRoda)) {
    startingColorRodaPersonalizadaOriginal =
        ColourOf(custom->materialRodaPerOriginal.get(), startingColorRodaPersonalizadaOriginal);
    startingColorRodaPersonalizadaModi = ColourOf(ApplyColor::PerCar(custom, c), startingColorRodaPersonalizadaModi);
  }
  if (const RodaPersonalizadaBluePrint* original = shop.OriginalWheel(indexRodaCompradaOriginal)) {
    startingColorRodaOriginalComprada =
        ColourOf(original->materialRodaPerOriginal.get(), startingColorRodaOriginalComprada);
    startingColorRodaOriginalCompradaModi =
        ColourOf(ApplyColor::PerCar(original, c), startingColorRodaOriginalCompradaModi);
  }
}

void MatizPicker::ChooseEditColor(const class ApplyColor& shop) {
  // Each later rule replaces an earlier one; with none the colour stays.
  if (shop.isPinturaRoda) {
    // The first match wins. With both kinds bought, selection 0 or 2 takes the custom wheel and
    // selection 1 falls through to the original one. With only a custom wheel bought and selection
    // 1, no branch applies and the edit colour stays.
    if (shop.rodaCompradaTunning && (indexSelecionarRoda == 0 || indexSelecionarRoda == 2)) {
      picker_.SetColor(isRodaPerPintada ? startingColorRodaPersonalizadaModi : startingColorRodaPersonalizadaOriginal);
    } else if (!shop.rodaCompradaOriginal && !shop.rodaCompradaTunning) {
      picker_.SetColor(startingColorRodaOriginal);
    } else if (shop.rodaCompradaOriginal) {
      picker_.SetColor(isRodaCompradaOriPintada ? startingColorRodaOriginalCompradaModi
                                                : startingColorRodaOriginalComprada);
    }
  }
  if (shop.isPinturaCarro) picker_.SetColor(startingColorCar);
  if (shop.isPinturaPinca) picker_.SetColor(startingColorPinca);
  if (shop.isPinturaInsulfilm) picker_.SetColor(startingColorInsulfilm);
}

// ============================================================================
// [SECTION] cancel

void MatizPicker::VoltarColorCar() {
  // Restores the material only; the picker's edit colour stays as it is.
  if (const class ApplyColor* shop = ApplyColor.get())
    ApplyColor::Paint(shop->BodyMaterial(indexMateialCor), startingColorCar);
}

void MatizPicker::VoltarColorPinca() {
  if (const class ApplyColor* shop = ApplyColor.get()) {
    ApplyColor::Paint(shop->CaliperMaterial(indexMateialCor), startingColorPinca);
  }
}

void MatizPicker::VoltarColorInsulfilm() {
  if (const class ApplyColor* shop = ApplyColor.get()) {
    ApplyColor::Paint(shop->TintMaterial(indexMateialCor), startingColorInsulfilm);
  }
}

void MatizPicker::VoltarColorRoda() {
  const class ApplyColor* shop = ApplyColor.get();
  if (shop == nullptr) return;
  const int c = indexMateialCor;
  bool customBought = false;
  if (const DRV_CarControllerV3* car = DRV_SceneManager::Instance().player()) {
    // Ownership is read from the preferences at the moment of cancelling, while the wheel indices
    // and painted flags are still those from Shown.
    customBought = engine::Engine::current().prefs().GetInt(
                       car->sceneObject().name() + std::string(SaveKeys::kRodaComprada2Suffix), 0) != 0;
  }
  // Selections 0 and 2 mean the custom wheel only if one was bought. Selection 1 restores the
  // original wheel, and everything else, such as 0 without a custom wheel, restores the factory
  // wheel.
  if (customBought && (indexSelecionarRoda == 0 || indexSelecionarRoda == 2)) {
    const RodaPersonalizadaBluePrint* wheel = shop->CustomWheel(indexRoda);
    if (isRodaPerPintada) {
      ApplyColor::Paint(ApplyColor::PerCar(wheel, c), startingColorRodaPersonalizadaModi);
    } else {
      // An unpainted wheel gets its original colour back on both the common material and this
      // car's own. The check is needed here because the wheel is dereferenced.
      if (wheel != nullptr)
        ApplyColor::Paint(wheel->materialRodaPerOriginal.get(), startingColorRodaPersonalizadaOriginal);
      ApplyColor::Paint(ApplyColor::PerCar(wheel, c), startingColorRodaPersonalizadaOriginal);
    }
  } else if (indexSelecionarRoda == 1) {
    const RodaPersonalizadaBluePrint* wheel = shop->OriginalWheel(indexRodaCompradaOriginal);
    if (isRodaCompradaOriPintada) {
      ApplyColor::Paint(ApplyColor::PerCar(wheel, c), startingColorRodaOriginalCompradaModi);
    } else {
      // Same double restore as for an unpainted custom wheel.
      if (wheel != nullptr) ApplyColor::Paint(wheel->materialRodaPerOriginal.get(), startingColorRodaOriginalComprada);
      ApplyColor::Paint(ApplyColor::PerCar(wheel, c), startingColorRodaOriginalComprada);
    }
  } else {
    ApplyColor::Paint(shop->FactoryWheelMaterial(c), startingColorRodaOriginal);
  }
}

// ============================================================================
// [SECTION] picking

void MatizPicker::SetColor(engine::Color colour) {
  picker_.SetColor(colour);
  RefreshDisplay();
}

void MatizPicker::SetHex(const std::string& text) {
  picker_.SetHexText(text);
  RefreshDisplay();
}

void MatizPicker::SetAlpha(float alpha) {
  // An unchanged alpha needs no redraw. Without an edit colour there is nothing to compare with,
  // so the value goes to the picker in any case.
  if (picker_.hasColor() && picker_.color()->a == alpha) return;
  picker_.SetAlpha(alpha);
  RefreshDisplay();
}

void MatizPicker::MudarModo() {
  using Mode = services::ColourPicker::Mode;
  picker_.SetMode(picker_.mode() == Mode::HueBar ? Mode::ValueBar : Mode::HueBar);
  RefreshDisplay();
}

void MatizPicker::Pressed(engine::PointerEvent& event) {
  // Clearing the grip first makes a press outside both areas pick nothing, and keeps drags that
  // follow it from moving the colour. The square is tested before the bar, so it wins where they
  // overlap.
  grip_ = Grip::None;
  if (const engine::UiRect* s = square.get(); s != nullptr && s->canvasRect().Contains(event.position)) {
    grip_ = Grip::Square;
  } else if (const engine::UiRect* b = bar.get(); b != nullptr && b->canvasRect().Contains(event.position)) {
    grip_ = Grip::Bar;
  }
  // Picks at once, so a plain click or tap sets the colour without any drag.
  Pick(event.position);
}

// Dropping the threshold lets the colour follow even the smallest movement.
void MatizPicker::DragArmed(engine::PointerEvent& event) { event.waitsForThreshold = false; }

// The grip from the press still holds, so a drag that starts on the square and wanders over the
// bar keeps moving the square's colour.
void MatizPicker::Dragged(engine::PointerEvent& event) { Pick(event.position); }

void MatizPicker::Pick(engine::Vector2 position) {
  if (grip_ == Grip::Square) {
    const engine::Vector2 at = Inside(square->canvasRect(), position);
    picker_.PickSquare(at.x, at.y);
  } else if (grip_ == Grip::Bar) {
    // Only the height on the bar counts: its top gives 1 and its bottom 0.
    picker_.PickBar(Inside(bar->canvasRect(), position).y);
  } else {
    return;
  }
  RefreshDisplay();
}

// The bar has no image reference of its own, unlike the square, so the image is looked up on the
// bar's object; null when there is no bar.
engine::Image* MatizPicker::barImage() const {
  const engine::UiRect* area = bar.get();
  return area != nullptr ? area->sceneObject().Find<engine::Image>() : nullptr;
}

void MatizPicker::RefreshDisplay() {
  // Until there is an edit colour, the preview, alpha and hex text show the car's starting body
  // colour, whichever part is being painted.
  const engine::Color shown = picker_.ColorOr(startingColorCar);
  if (engine::Image* p = preview.get()) p->color = shown;
  const services::Hsv hsv = picker_.hsv();
  const bool hueBar = picker_.mode() == services::ColourPicker::Mode::HueBar;
  if (engine::Image* s = squareImage.get()) {
    // The square shows the bar's choice at full strength; its sprite tells
    // the front end which field of colours to draw over it.
    s->color =
        hueBar ? services::ColourPicker::FromHsv({hsv.h, 1, 1}, 1) : services::ColourPicker::FromHsv({0, 0, hsv.v}, 1);
    s->sprite = hueBar ? kShadeSquareSprite : kHueSquareSprite;
  }
  if (engine::Image* b = barImage()) {
    // The bar shows what it picks: every hue, or the colour's brightness.
    b->color = hueBar ? engine::Color::white() : services::ColourPicker::FromHsv({hsv.h, hsv.s, 1}, 1);
    b->sprite = hueBar ? kHueBarSprite : kValueBarSprite;
  }
  const auto place = [](engine::UiRect* marker, const engine::UiRect* area, engine::Vector2 at) {
    if (marker == nullptr || area == nullptr) return;
    const engine::Vector2 size = area->size();
    // Markers are placed from the area's centre, with y downwards, which undoes the flip made in
    // Inside. On a 200 by 100 area, the point (1, 1) lands at (100, -50), the top right corner.
    marker->transform().localPosition = {(at.x - 0.5F) * size.x, (0.5F - at.y) * size.y, 0};
  };
  place(squareMarker.get(), square.get(), picker_.SquarePoint());
  // The bar has one direction only, so its marker stays centred across it.
  place(barMarker.get(), bar.get(), {0.5F, picker_.BarPoint()});
  // The quiet setters keep this redraw from coming back through the change events as if the player
  // had made an edit.
  if (engine::Slider* a = alphaSlider.get()) a->SetValueQuietly(shown.a);
  if (engine::InputField* hex = hexField.get()) hex->SetTextQuietly(services::ColourPicker::FormatHex(shown));
}
