/*
 * Builds the paint shop inside the looks panel, with ApplyColor behind its buttons. A start list
 * offers four targets; opening one runs its preview, reveals its buy and back buttons and shows
 * the panel with the colour picker. Back cancels in the picker, switches the preview off and
 * returns to the list. Body, wheels and calipers share one panel and picker, while insulfilm has a
 * second pair. CustomizationPanel must have run before, as its pnlEstetica holds the panels.
 */
#include "scenes/menu/PaintPanel.h"

#include <functional>
#include <string>

#include "appearance/ApplyColor.h"
#include "appearance/MatizPicker.h"
#include "appearance/TranslatedText.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "progress/Wallet.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/FormControls.h"
#include "scenes/menu/MenuContext.h"

namespace {

// The click handlers hold references that may be empty by the time of a click; an empty one is
// simply skipped.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

// The picker's square, bar, preview, alpha slider, hex field and mode button.
MatizPicker& MakePicker(engine::Image& panel) {
  MatizPicker& picker = panel.sceneObject().Add<MatizPicker>();
  engine::Transform& t = panel.transform();
  engine::Image& square = SceneUi::Panel("quadradoCor", t, {20, 20, 500, 500}, engine::Color::red());
  picker.square = &engine::UiRect::Of(square.sceneObject());
  picker.squareImage = square;
  engine::Image& marker =
      SceneUi::Panel("marcadorQuadrado", square.transform(), {240, 240, 20, 20}, engine::Color::white());
  // The marker lies over the square, so it must let presses through to it. Its offset of 240 plus
  // half its size of 20 puts its centre at 250, the middle of the 500-wide square.
  marker.takesPointer = false;
  picker.squareMarker = &engine::UiRect::Of(marker.sceneObject());
  engine::Image& bar = SceneUi::Panel("barraCor", t, {540, 20, 60, 500}, engine::Color{0.7F, 0.7F, 0.7F, 1});
  picker.bar = &engine::UiRect::Of(bar.sceneObject());
  engine::Image& barMarker = SceneUi::Panel("marcadorBarra", bar.transform(), {0, 245, 60, 10}, engine::Color::white());
  barMarker.takesPointer = false;
  picker.barMarker = &engine::UiRect::Of(barMarker.sceneObject());
  picker.preview = &SceneUi::Panel("corAtual", t, {620, 20, 140, 140}, engine::Color::white());
  engine::Slider& alpha = FormControls::MakeSlider("alphaSlider", t, {20, 540, 580, 50}, 0, 1);
  // Set quietly and before the handler is bound, so this starting value does not reach SetAlpha.
  alpha.SetValueQuietly(1);  // opaque until a colour is picked
  engine::Ref<MatizPicker> ref(picker);
  alpha.onValueChanged.Bind([ref](float v) {
    if (MatizPicker* p = ref.get()) p->SetAlpha(v);
  });
  picker.alphaSlider = alpha;
  engine::InputField& hex = FormControls::MakeInputField("hexField", t, {20, 610, 300, 60});
  hex.onEndEdit.Bind([ref](const std::string& text) {
    if (MatizPicker* p = ref.get()) p->SetHex(text);
  });
  picker.hexField = hex;
  FormControls::MakePhraseButton("btnModoCor", t, {340, 610, 260, 60}, "MODO",
                                 SceneUi::Bind(picker, &MatizPicker::MudarModo));
  return picker;
}

// One row for each paintable target, holding member pointers so that a single loop can build and
// wire all four; the operations, fields and price they name belong to ApplyColor or MatizPicker.
struct Target {
  const char* start;  // the start panel's button
  const char* phrase;
  void (ApplyColor::*preview)(bool);
  void (ApplyColor::*buy)();
  void (MatizPicker::*cancel)();
  const char* buyButton;
  const char* backButton;
  engine::Ref<engine::SceneObject> ApplyColor::*buyField;   // may be null
  engine::Ref<engine::SceneObject> ApplyColor::*backField;  // may be null
  int ApplyColor::*price;
};

}  // namespace

void PaintPanel::Build(MenuContext& context) {
  engine::SceneObject* looks = nullptr;
  for (const engine::Ref<engine::SceneObject>& p : context.panels) {
    // The assignment inside the condition ends the search at the first panel that has pnlEstetica
    // at or below it; the null test comes first because p is then dereferenced.
    if (p.get() != nullptr && (looks = FormControls::FindNamed(p->transform(), "pnlEstetica")) != nullptr) break;
  }
  if (looks == nullptr) {
    engine::Log::Error("[PaintPanel] The menu has no looks panel (pnlEstetica) to put the paint shop in.");
    return;
  }
  engine::Transform& parent = looks->transform();
  ApplyColor& shop = engine::SceneObject::Create("ApplyColor", context.canvasMenu).Add<ApplyColor>();
  shop.pnlPersonalizaçãoEste = looks;

  engine::SceneObject& start = SceneUi::Group("pnlPintInicial", parent, {40, 140, 700, 520});
  shop.pnlPintInicial = start;
  engine::Image& specific = SceneUi::Panel("pnlPintEspecifico", parent, {760, 120, 780, 800});
  shop.pnlPintEspecifico = specific.sceneObject();
  // The pickers must be in place before the loop below, which dereferences mzp or mzp2 for each
  // row.
  shop.mzp = MakePicker(specific);
  engine::Image& tintPanel = SceneUi::Panel("pnlInsulfilm", parent, {760, 120, 780, 800});
  shop.pnlInsulfilm = tintPanel.sceneObject();
  shop.mzp2 = MakePicker(tintPanel);

  const Target targets[] = {
      {"btnPintarCarro", "CARROCERIA", &ApplyColor::PinturaCarro, &ApplyColor::comprarPinturaCarro,
       &MatizPicker::VoltarColorCar, "BtnComprarPintura", "BtnVoltarPintCarro", &ApplyColor::BtnComprarPintura, nullptr,
       &ApplyColor::valorPinturaCarro},
      {"btnPintarRoda", "RODAS", &ApplyColor::PinturaRoda, &ApplyColor::comprarPinturaRoda,
       &MatizPicker::VoltarColorRoda, "BtnComprarPinturaRoda", "BtnVoltarPintRoda", &ApplyColor::BtnComprarPinturaRoda,
       &ApplyColor::BtnVoltarPintRoda, &ApplyColor::valorPinturaRoda},
      {"btnPintarPinca", "PINÇAS DE FREIO", &ApplyColor::PinturaPinca, &ApplyColor::comprarPinturaPinca,
       &MatizPicker::VoltarColorPinca, "BtnComprarPinturaPinca", "BtnVoltarPintPinca",
       &ApplyColor::BtnComprarPinturaPinca, &ApplyColor::BtnVoltarPintPinca, &ApplyColor::valorPinturaPinca},
      {"btnPintarInsulfilm", "INSULFILM", &ApplyColor::PinturaInsulfilm, &ApplyColor::comprarPinturaInsulfilm,
       &MatizPicker::VoltarColorInsulfilm, "BtnComprarInsulfilm", "BtnVoltarInsulfilm", nullptr, nullptr,
       &ApplyColor::valorPinturaInsulfilm},
  };
  const engine::Ref<ApplyColor> shopRef(shop);
  float y = 0;
  for (const Target& target : targets) {
    const bool tint = target.preview == &ApplyColor::PinturaInsulfilm;
    engine::Image& panel = tint ? tintPanel : specific;
    MatizPicker& own = tint ? *shop.mzp2 : *shop.mzp;
    // The price is read and formatted once, here, and becomes the button's fixed suffix; a later
    // change of the field would not show on it.
    const std::string price = " " + Wallet::Format(shop.*target.price);
    engine::SceneObject& buy = FormControls::MakePhraseButton(target.buyButton, panel.transform(), {20, 690, 360, 90},
                                                              "COMPRAR", SceneUi::Bind(shop, target.buy), price)
                                   .sceneObject();
    const engine::Ref<engine::SceneObject> buyRef(buy);
    const engine::Ref<engine::SceneObject> panelRef(panel.sceneObject());
    const engine::Ref<engine::SceneObject> startRef(start);
    const engine::Ref<MatizPicker> pickerRef(own);
    auto cancel = target.cancel;
    auto preview = target.preview;
    engine::Button& back =
        FormControls::MakePhraseButton(target.backButton, panel.transform(), {400, 690, 360, 90}, "VOLTAR", {});
    const engine::Ref<engine::SceneObject> backRef(back.sceneObject());
    back.onClick.Bind([=] {
      // The picker cancels first, while the target's preview is still on; only then is the preview
      // switched off and the list brought back.
      if (MatizPicker* p = pickerRef.get()) (p->*cancel)();
      if (ApplyColor* s = shopRef.get()) (s->*preview)(false);
      Show(panelRef, false);
      Show(buyRef, false);
      Show(backRef, false);
      Show(startRef, true);
    });
    // The body row has no back field and the insulfilm row has neither, so each member pointer is
    // tested before it is applied.
    if (target.buyField != nullptr) shop.*target.buyField = buy;
    if (target.backField != nullptr) shop.*target.backField = back.sceneObject();
    // The three rows of the shared panel put their buttons in the same two places, so all start
    // hidden and opening a target shows just its own pair.
    buy.setActive(false);
    back.sceneObject().setActive(false);
    // Open: the target's preview first, since the picker reads it when shown.
    FormControls::MakePhraseButton(target.start, start.transform(), {0, y, 700, 110}, target.phrase, [=] {
      if (ApplyColor* s = shopRef.get()) (s->*preview)(true);
      Show(buyRef, true);
      Show(backRef, true);
      // Insulfilm leaves the list visible beside its panel. For the others, hiding the list keeps
      // a second row from being opened and putting its buttons over the first pair.
      if (!tint) Show(startRef, false);
      Show(panelRef, true);
    });
    y += 130;
  }
  // The start list is left active, so it is what the looks panel shows first.
  specific.sceneObject().setActive(false);
  tintPanel.sceneObject().setActive(false);
}
