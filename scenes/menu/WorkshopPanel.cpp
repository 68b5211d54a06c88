/*
 * Builds the mechanics screen's objects in one pass and wires their controls to components through
 * callbacks. The upgrade shop comes first because the suspension shop keeps a pointer to it and
 * shows it again on closing; the button for the tuning menu is made before the menu, which then
 * adds its own click handlers to it. The Make helpers create a control under a parent and return a
 * reference, and the builders store its address in the component that drives it. The purchase,
 * settings and tuning panels are left inactive at the end of building.
 */
#include "scenes/menu/WorkshopPanel.h"

#include <string>

#include "content/PartCatalogue.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "garage/BtnComprarModf.h"
#include "garage/ComprarModificacao.h"
#include "garage/ComprarSuspensao.h"
#include "kit/DRV_CustomizerExample.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

// [SECTION] controls
// [SECTION] upgrade shop
// [SECTION] suspension shop
// [SECTION] tuning menu

namespace {

// Pitch of the upgrade grid, not the size of a button: buttons are drawn 10 smaller both ways,
// which leaves the gaps. Columns start at 230, so a fifth level spans 910 to 1070 and a sixth
// would start at 1080, where the info panel begins.
constexpr float kRowHeight = 80;
constexpr float kLevelWidth = 170;
// A caption starts at 20 and is 340 wide, so it ends at 360, where the control of this width
// starts. With rows 70 apart, a height of 56 leaves 14 between controls.
constexpr float kControlWidth = 460;
constexpr float kControlHeight = 56;

// ============================================================================
// [SECTION] controls

template <class Handler>
engine::Slider& MakeSlider(const char* name, engine::Transform& parent, float y, float lo, float hi, Handler onChange) {
  // The one name serves three ends: the caption's phrase, the caption object's name with "Txt"
  // added, and the slider object's own name.
  SceneUi::PhraseLabel(std::string(name) + "Txt", parent, {20, y, 340, kControlHeight}, name, 26,
                       engine::TextAnchor::MiddleLeft);
  engine::SceneObject& o = SceneUi::Panel(name, parent, {360, y, kControlWidth, kControlHeight}).sceneObject();
  engine::Slider& slider = o.Add<engine::Slider>();
  // The limits are set before the handler is bound, so a change of value they might cause cannot
  // reach the component while the menu is still being built.
  slider.setMinValue(lo);
  slider.setMaxValue(hi);
  slider.onValueChanged.Bind(std::function<void(float)>(std::move(onChange)));
  return slider;
}

// Unlike a slider or a field, a toggle carries its caption inside itself, so the caller chooses x
// and no separate label column is needed.
template <class Handler>
engine::Toggle& MakeToggle(const char* name, engine::Transform& parent, float x, float y, Handler onChange) {
  engine::SceneObject& o =
      SceneUi::Panel(name, parent, {x, y, 340, kControlHeight}, SceneUi::kButtonColor).sceneObject();
  SceneUi::PhraseLabel("Label", o.transform(), {0, 0, 340, kControlHeight}, name, 26);
  engine::Toggle& toggle = o.Add<engine::Toggle>();
  toggle.onValueChanged.Bind(std::function<void(bool)>(std::move(onChange)));
  return toggle;
}

// The handler is bound to onEndEdit and takes the text as it stands, without a range, so turning
// it into a number and bounding it is left to the setter.
template <class Handler>
engine::InputField& MakeField(const char* name, engine::Transform& parent, float y, Handler onEnd) {
  SceneUi::PhraseLabel(std::string(name) + "Txt", parent, {20, y, 340, kControlHeight}, name, 26,
                       engine::TextAnchor::MiddleLeft);
  engine::SceneObject& o = SceneUi::Panel(name, parent, {360, y, kControlWidth, kControlHeight}).sceneObject();
  engine::InputField& field = o.Add<engine::InputField>();
  // The label that shows the typed text is a child of the field's object and starts empty; the
  // field reaches it through this pointer.
  field.textComponent = &SceneUi::Label("Text", o.transform(), {0, 0, kControlWidth, kControlHeight}, "", 28);
  field.onEndEdit.Bind(std::function<void(std::string)>(std::move(onEnd)));
  return field;
}

// A handler calling `op` on the component while it lives.
template <class T, class V>
std::function<void(V)> Call(T& target, void (T::*op)(V)) {
  // The lambda copies this ref, not the reference parameter. A control that outlives the component
  // then gets null from it and drops the value instead of calling through a dangling reference.
  engine::Ref<T> ref(target);
  return [ref, op](V v) {
    if (T* t = ref.get()) (t->*op)(v);
  };
}
// Text setters take a const reference, and Call would make that reference the handler's parameter
// type. This variant hands over a string by value, the signature MakeField wraps.
template <class T>
std::function<void(std::string)> CallText(T& target, void (T::*op)(const std::string&)) {
  engine::Ref<T> ref(target);
  return [ref, op](std::string v) {
    if (T* t = ref.get()) (t->*op)(v);
  };
}

// ============================================================================
// [SECTION] upgrade shop

engine::SceneObject& BuildUpgradeShop(engine::SceneObject& mechanics) {
  // Lays out one row per chain and one button per level, all parts writing to the same three info
  // texts. The group is returned so that Build can pass it to the suspension shop.
  engine::SceneObject& shop = SceneUi::Group("pnlLojaPecas", mechanics.transform(), {0, 120, 1580, 700});
  engine::Transform& info = SceneUi::Panel("InfoPeca", shop.transform(), {1080, 0, 480, 420}).transform();
  engine::Text& power = SceneUi::Label("potenciaPecaTxt", info, {10, 10, 460, 70}, "", 32);
  engine::Text& torque = SceneUi::Label("torquePecatxt", info, {10, 90, 460, 70}, "", 32);
  engine::Text& price = SceneUi::Label("valorPecaTxt", info, {10, 170, 460, 70}, "", 32);

  // A single buying component serves both buttons; they differ in the method they call, one for
  // parts and one for brakes.
  BtnComprarModf& buy = shop.Add<BtnComprarModf>();
  engine::Button& buyPart = SceneUi::MakeButton("btnComprarPeca", info, {10, 250, 460, 75}, "",
                                                SceneUi::Bind(buy, &BtnComprarModf::btnCompra));
  engine::Button& buyBrake = SceneUi::MakeButton("btnComprarFreio", info, {10, 335, 460, 75}, "",
                                                 SceneUi::Bind(buy, &BtnComprarModf::btnCompraFreio));
  // The caption has to be found under the name "Text" before it is renamed, as a later search for
  // that name would miss it. If a button has no such child, its text pointer is left as it was.
  for (engine::Button* button : {&buyPart, &buyBrake}) {
    if (engine::Transform* caption = button->transform().FindChild("Text")) {
      caption->sceneObject().setName(button == &buyPart ? "infoPecaTxt" : "infoPecaFreioTxt");
      (button == &buyPart ? buy.infoPecaTxt : buy.infoPecaFreioTxt) = caption->sceneObject().Find<engine::Text>();
    }
  }

  // The catalogue is local and gone once the shop is returned, so nothing kept on a button may
  // point into it.
  const PartCatalogue catalogue = PartCatalogue::LoadDefault();
  float y = 0;
  for (const PartChain& chain : catalogue.chains) {
    SceneUi::PhraseLabel("lbl_" + chain.name, shop.transform(), {20, y, 200, kRowHeight - 10}, chain.name, 28,
                         engine::TextAnchor::MiddleLeft);
    // Reset for each chain together with x and number: levels are linked within their own row, and
    // numbering starts again at 1.
    ComprarModificacao* previous = nullptr;
    float x = 230;
    int number = 0;
    for (const PartListing& level : chain.levels) {
      // The player reads the level; the part's name stays the object's.
      engine::Button& button =
          SceneUi::PhraseButton(level.nomePeca, shop.transform(), {x, y, kLevelWidth - 10, kRowHeight - 10}, "NÍVEL",
                                {}, " " + std::to_string(++number));
      // The button is made with an empty handler because the part that answers the click can be
      // added only once the button's object exists.
      ComprarModificacao& part = button.sceneObject().Add<ComprarModificacao>();
      part.modificacao = ModificacaoCarBluePrint::From(level);
      part.potenciaPecaTxt = &power;
      part.torquePecatxt = &torque;
      part.valorPecaTxt = &price;
      // Entry 0 is the part's own button and must go in first, since the next level reads it from
      // there. For three levels the lists end up as 1 and 2, then 2 and 3, then 3 alone.
      part.btnProximasModficacoes.emplace_back(&button);
      button.colors.normalColor = ComprarModificacao::kIdleColor;
      // The chain, not the level, decides which check runs, so all levels of a brake chain use the
      // brake version. The part is both the target of the call and its argument.
      button.onClick.Bind(SceneUi::Bind(
          part,
          chain.brake ? &ComprarModificacao::verificarModificacaoFreio : &ComprarModificacao::verificarModificacao,
          &part));
      // Links neighbours both ways: the earlier level learns of this button, and this level learns
      // of the earlier one. The first level of a chain has no earlier button to set.
      if (previous != nullptr) {
        previous->btnProximasModficacoes.emplace_back(&button);
        part.btnModficaoAnterior = previous->btnProximasModficacoes[0].get();
      }
      // Keeps the component's address into the next turn of the loop, which relies on components
      // staying in place when others are added.
      previous = &part;
      x += kLevelWidth;
    }
    y += kRowHeight;
  }
  return shop;
}

// ============================================================================
// [SECTION] tuning menu

void BuildTuningMenu(engine::SceneObject& mechanics, engine::SceneObject& opener) {
  // Builds the menu with one group per tab. The tab buttons and the save, reset and close buttons
  // belong to the menu itself, so switching tabs does not hide them.
  engine::SceneObject& menu = SceneUi::Panel("pnlAjustes", mechanics.transform(), {0, 0, 1580, 940}).sceneObject();
  DRV_CustomizerExample& tuning = menu.Add<DRV_CustomizerExample>();
  // A single handler keeps the order fixed: the three voltar calls run first, and the panel is
  // hidden last. One check of the ref covers all four calls.
  SectionPanel::AddCloseButton(menu, "btnVoltarAjustes", [ref = engine::Ref<DRV_CustomizerExample>(tuning)] {
    if (DRV_CustomizerExample* t = ref.get()) {
      t->voltarNos();
      t->voltarTurbo();
      t->voltarExhaust();
      t->sceneObject().setActive(false);
    }
  });
  // Adding 3 to a name skips "pnl", so "pnlMotor" gives the caption "Motor" and the button
  // "btnMenuMotor". A new entry needs a prefix of exactly three characters.
  const char* tabs[] = {"pnlMotor", "pnlAjudas", "pnlExtras", "pnlSuspensao"};
  // The index is at once the argument to OpenMenu and the group's place in tuning.menus. The
  // numbered lookups below depend on it too, so reordering the tabs means changing them as well.
  for (int i = 0; i < 4; ++i) {
    SceneUi::PhraseButton(std::string("btnMenu") + (tabs[i] + 3), menu.transform(),
                        {20 + 230.0F * static_cast<float>(i), 20, 220, 70}, tabs[i] + 3,
                        SceneUi::Bind(tuning, &DRV_CustomizerExample::OpenMenu, i));
    engine::SceneObject& panel = SceneUi::Group(tabs[i], menu.transform(), {0, 110, 1580, 700});
    tuning.menus.emplace_back(&panel);
    // Just the first tab starts visible, matching the state after its button is pressed.
    panel.setActive(i == 0);
  }
  using T = DRV_CustomizerExample;
  engine::Transform& motor = tuning.menus[0]->transform();
  tuning.maxSpeed = &MakeField("maxSpeed", motor, 0, CallText(tuning, &T::SetMaximumSpeedByInputField));
  tuning.maxBrake = &MakeField("maxBrake", motor, 70, CallText(tuning, &T::SetMaximumBrakeByInputField));
  tuning.maxTorque = &MakeField("maxTorque", motor, 140, CallText(tuning, &T::SetMaximumTorqueByInputField));
  tuning.gearShiftingThreshold =
      &MakeSlider("gearShiftingThreshold", motor, 210, 0.5F, 0.95F, Call(tuning, &T::SetGearShiftingThresholdBySlider));
  tuning.clutchThreshold =
      &MakeSlider("clutchThreshold", motor, 280, 0.1F, 0.9F, Call(tuning, &T::SetClutchThresholdBySlider));
  // Placed by hand in the same grid of 70: the clutch slider is at 280, this at 350 and the
  // transmission toggle at 420.
  engine::SceneObject& modeObject =
      SceneUi::Panel("drivetrainMode", motor, {360, 350, kControlWidth, kControlHeight}).sceneObject();
  engine::Dropdown& mode = modeObject.Add<engine::Dropdown>();
  mode.AddOptions({"FWD", "RWD", "AWD", "BIASED"});
  mode.onValueChanged.Bind(Call(tuning, &T::SetDrivetrainModeByDropdown));
  tuning.drivetrainMode = &mode;
  tuning.transmission = &MakeToggle("transmission", motor, 20, 420, Call(tuning, &T::DrvTransmission));

  engine::Transform& aids = tuning.menus[1]->transform();
  tuning.TCS = &MakeToggle("TCS", aids, 20, 0, Call(tuning, &T::SetTCS));
  tuning.ABS = &MakeToggle("ABS", aids, 20, 70, Call(tuning, &T::SetABS));
  tuning.ESP = &MakeToggle("ESP", aids, 20, 140, Call(tuning, &T::SetESP));
  tuning.SH = &MakeToggle("SH", aids, 20, 210, Call(tuning, &T::SetSH));
  tuning.counterSteering = &MakeToggle("counterSteering", aids, 20, 280, Call(tuning, &T::SetCounterSteering));

  engine::Transform& extras = tuning.menus[2]->transform();
  tuning.NOS = &MakeToggle("NOS", extras, 20, 0, Call(tuning, &T::SetNOS));
  tuning.turbo = &MakeToggle("turbo", extras, 20, 70, Call(tuning, &T::SetTurbo));
  tuning.exhaustFlame = &MakeToggle("exhaustFlame", extras, 20, 140, Call(tuning, &T::SetExhaustFlame));
  tuning.revLimiter = &MakeToggle("revLimiter", extras, 20, 210, Call(tuning, &T::SetRevLimiter));

  engine::Transform& springs = tuning.menus[3]->transform();
  // Front and rear have equal limits, here and for the dampers, so the same slider position means
  // the same value on both axles.
  tuning.frontSuspensionSpring = &MakeSlider("frontSuspensionSpring", springs, 0, 10000, 80000,
                                             Call(tuning, &T::SetFrontSuspensionSpringBySlider));
  tuning.rearSuspensionSpring =
      &MakeSlider("rearSuspensionSpring", springs, 70, 10000, 80000, Call(tuning, &T::SetRearSuspensionSpringBySlider));
  tuning.frontSuspensionDamper =
      &MakeSlider("frontSuspensionDamper", springs, 140, 500, 8000, Call(tuning, &T::SetFrontSuspensionDamperBySlider));
  tuning.rearSuspensionDamper =
      &MakeSlider("rearSuspensionDamper", springs, 210, 500, 8000, Call(tuning, &T::SetRearSuspensionDamperBySlider));

  // The tab groups end at 110 + 700 = 810, so this row at 840 stays clear of them.
  SceneUi::PhraseButton("btnSalvarAjustes", menu.transform(), {1100, 840, 220, 80}, "SALVAR",
                      SceneUi::Bind(tuning, &T::SaveStats));
  SceneUi::PhraseButton("btnResetarAjustes", menu.transform(), {1340, 840, 220, 80}, "RESTAURAR",
                      SceneUi::Bind(tuning, &T::ResetStats));
  // Two handlers go on the one button: the first shows the menu, the second has the component
  // check its controls. This relies on Bind adding a handler rather than replacing the last one.
  if (auto* button = opener.Find<engine::Button>()) {
    button->onClick.Bind(SceneUi::Bind(menu, &engine::SceneObject::setActive, true));
    button->onClick.Bind(SceneUi::Bind(tuning, &T::CheckUIs));
  }
  menu.setActive(false);
}

// ============================================================================
// [SECTION] suspension shop

void BuildSuspensionShop(engine::SceneObject& mechanics, engine::SceneObject& shop) {
  // The component sits on the mechanics object, not on a panel it controls, so hiding the shop or
  // either suspension panel does not deactivate it.
  ComprarSuspensao& suspension = mechanics.Add<ComprarSuspensao>();
  suspension.pnlPersonalizaçãoEste = &shop;
  SceneUi::PhraseButton("btnSuspensao", mechanics.transform(), {20, 840, 300, 80}, "SUSPENSÃO",
                      SceneUi::Bind(suspension, &ComprarSuspensao::suspensao));

  engine::SceneObject& buy =
      SceneUi::Panel("painelComprarSusp", mechanics.transform(), {540, 300, 500, 300}).sceneObject();
  // The price is turned into text once, while building; a later change of valorSuspensao would not
  // show here.
  SceneUi::Label("valorSuspensaoTxt", buy.transform(), {20, 20, 460, 80},
                 "$" + std::to_string(suspension.valorSuspensao), 36);
  SceneUi::PhraseButton("btnComprarSuspensao", buy.transform(), {20, 120, 460, 80}, "COMPRAR",
                      SceneUi::Bind(suspension, &ComprarSuspensao::comprarSuspensao));
  SceneUi::MakeButton("btnFecharSusp", buy.transform(), {20, 210, 460, 70}, "X",
                      SceneUi::Bind(buy, &engine::SceneObject::setActive, false));
  buy.setActive(false);
  suspension.painelComprarSusp = &buy;

  engine::SceneObject& settings =
      SceneUi::Panel("painelConfigSusp", mechanics.transform(), {0, 0, 1580, 940}).sceneObject();
  // A second, separate customizer that gets just the camber, offset and distance sliders. CheckUIs
  // is called on this one and on the tuning menu's, so it has to cope with controls that are not
  // set.
  DRV_CustomizerExample& sliders = settings.Add<DRV_CustomizerExample>();
  using T = DRV_CustomizerExample;
  engine::Transform& at = settings.transform();
  // Camber and offset ranges are symmetric about 0, so the middle of the slider is neutral; the
  // suspension distances below are lengths and stay above 0.
  sliders.frontCamber = &MakeSlider("frontCamber", at, 120, -10, 10, Call(sliders, &T::SetFrontCambersBySlider));
  sliders.rearCamber = &MakeSlider("rearCamber", at, 190, -10, 10, Call(sliders, &T::SetRearCambersBySlider));
  sliders.frontOffset = &MakeSlider("frontOffset", at, 260, -0.1F, 0.1F, Call(sliders, &T::SetFrontOffsetBySlider));
  sliders.rearOffset = &MakeSlider("rearOffset", at, 330, -0.1F, 0.1F, Call(sliders, &T::SetRearOffsetBySlider));
  sliders.frontSuspensionDistance = &MakeSlider("frontSuspensionDistance", at, 400, 0.05F, 0.4F,
                                                Call(sliders, &T::SetFrontSuspensionDistanceBySlider));
  sliders.rearSuspensionDistance =
      &MakeSlider("rearSuspensionDistance", at, 470, 0.05F, 0.4F, Call(sliders, &T::SetRearSuspensionDistanceBySlider));
  SceneUi::PhraseButton("btnSalvarSuspensao", at, {1100, 840, 220, 80}, "SALVAR",
                      SceneUi::Bind(sliders, &T::SaveSuspensao));
  engine::Button& close = SectionPanel::AddCloseButton(settings, "btnVoltarSuspensao",
                                                       SceneUi::Bind(settings, &engine::SceneObject::setActive, false));
  // Closing does two things: the handler given above hides the settings, and this one brings the
  // upgrade shop back.
  close.onClick.Bind(SceneUi::Bind(shop, &engine::SceneObject::setActive, true));
  // Showing the panel puts the sliders to the car's values.
  if (auto* open = mechanics.transform().FindChild("btnSuspensao")) {
    // Added here because the sliders did not exist when the button was made with its first
    // handler, suspensao. The lookup goes by name, so renaming the button above would lose this
    // handler.
    if (auto* button = open->sceneObject().Find<engine::Button>())
      button->onClick.Bind(SceneUi::Bind(sliders, &T::CheckUIs));
  }
  settings.setActive(false);
  suspension.painelConfigSusp = &settings;
}

}  // namespace

void WorkshopPanel::Build(MenuContext& /*context*/, engine::SceneObject& pnlMecanica) {
  engine::SceneObject& shop = BuildUpgradeShop(pnlMecanica);
  // Made with an empty handler; BuildTuningMenu adds the real ones once there is a menu to open.
  engine::Button& tune = SceneUi::PhraseButton("btnAjustes", pnlMecanica.transform(), {340, 840, 300, 80}, "AJUSTES", {});
  BuildSuspensionShop(pnlMecanica, shop);
  BuildTuningMenu(pnlMecanica, tune.sceneObject());
}
