/*
 * Builds the settings screen and connects each control to the component that applies its value.
 * Build makes the panel and the three components first, then reads the dropdown rows and slider
 * ranges from the data file. Local helpers create each control in the next free grid place, store
 * it in the matching Configuracao field and return it, and the caller then binds its change
 * listener. The order of those calls is therefore also the order on screen.
 */
#include "scenes/menu/SettingsPanel.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "appearance/Configuracao.h"
#include "appearance/TranslatedRows.h"
#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Demo.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/DRV_UISliderTextReader.h"
#include "kit/DRV_UISliderTextReaderVolume.h"
#include "racing/MudarNomeMenuInicial.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/FormControls.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"
#include "services/DataDir.h"
#include "services/Localization.h"

namespace {

// The defaults serve a slider that has no entry in the data file: it runs from 0 to 1.
struct SliderRange {
  float min = 0;
  float max = 1;
};

// The screen's rows and ranges, from data/settings.json.
struct SettingsRows {
  // The transparent comparator std::less<> lets the lookups in Build search by string_view without
  // making a temporary string.
  std::map<std::string, std::vector<std::string>, std::less<>> dropdowns;
  std::map<std::string, SliderRange, std::less<>> sliders;
};

// Keeps the file's own names as keys; they must match the control names used in Build, or the
// control falls back to no rows or the default range.
SettingsRows ReadRows(const engine::DataReader& root) {
  SettingsRows rows;
  root.member("dropdowns").forEachMember([&](const std::string& name, const engine::DataReader& list) {
    std::vector<std::string>& out = rows.dropdowns[name];
    const std::size_t n = list.arraySize(1, 64);
    for (std::size_t i = 0; i < n; ++i) out.push_back(list.at(i).text());
  });
  root.member("sliders").forEachMember([&](const std::string& name, const engine::DataReader& range) {
    rows.sliders[name] = {static_cast<float>(range.member("min").number()),
                          static_cast<float>(range.member("max").number())};
  });
  return rows;
}

// A bad file never stops the menu: each fault is logged, and if no value came out the result is
// two empty maps. The screen is then still built, with the data-driven dropdowns empty and the
// sliders on 0 to 1.
SettingsRows LoadRows() {
  engine::DataResult<SettingsRows> read =
      engine::ReadDataFile<SettingsRows>(services::DataDir() / "settings.json", ReadRows);
  for (const engine::DataFault& fault : read.faults) engine::Log::Error("[Settings] " + fault.text());
  return read.value.value_or(SettingsRows{});
}


// Binds a dropdown's row index to a member operation. Value is deduced from the operation, so one
// that takes a type int converts to, such as bool, can be bound as well.
template <class T, class Value>
void BindTo(engine::Dropdown& control, T& target, void (T::*op)(Value)) {
  // The listener holds a Ref and checks it on every change, so a change after the target is gone
  // does nothing.
  engine::Ref<T> ref(target);
  control.onValueChanged.Bind([ref, op](int v) {
    if (T* t = ref.get()) (t->*op)(v);
  });
}

// Rows of caption and control, in two columns.
class Layout {
 public:
  explicit Layout(engine::Transform& panel) : panel_(panel) {}

  // Hands out places down the first column, then down the second, and advances on every call. The
  // eighth call (index 7) gives column 1, row 1: caption at x 800, y 220, control at x 1110. The
  // twelve controls of Build fill both columns exactly; a thirteenth would start a third at x
  // 1560.
  engine::Rect Next(const std::string& name, const std::string& phrase) {
    const int column = index_ / kRowsPerColumn;
    const int row = index_ % kRowsPerColumn;
    ++index_;
    const float x = 40 + static_cast<float>(column) * 760;
    const float y = 120 + static_cast<float>(row) * 100;
    FormControls::MakeCaption(name + "Txt", panel_, {x, y, 300, 70}, phrase);
    return {x + 310, y, 400, 70};
  }

 private:
  static constexpr int kRowsPerColumn = 6;
  engine::Transform& panel_;
  int index_ = 0;
};

}  // namespace

void SettingsPanel::Build(MenuContext& context) {
  navegacaoMenu& nav = *context.navegacao;
  engine::SceneObject& panel = SectionPanel::Make(context, "painelConfig");
  // The same panel goes to the navigation, which opens and closes it, and to the title component,
  // which also needs the label made next.
  nav.painelConfig = panel;
  context.titulo->painelConfig = panel;
  context.titulo->nomeConfig = &SceneUi::Label("nomeConfig", panel.transform(), {20, 10, 800, 80}, "CONFIGURAÇÃO", 44,
                                               engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharConfig", SceneUi::Bind(nav, &navegacaoMenu::abrirPainelConfig, true));
  const engine::Rect area = MenuContext::kPanelArea;
  SceneUi::PhraseButton("btnZerarProgresso", panel.transform(), {area.width - 440, area.height - 120, 420, 100},
                      "ZERAR PROGRESSO", SceneUi::Bind(nav, &navegacaoMenu::ZerarProgresso));

  // The components the controls call, on objects of their own.
  engine::Transform& canvas = *context.canvasMenu;
  DRV_Demo& demo = engine::SceneObject::Create("DRV_Demo", &canvas).Add<DRV_Demo>();
  // The menu has no touch controls to drive with: this one only stores and
  // applies the choices, and never runs a frame.
  DRV_MobileButtons& touch = engine::SceneObject::Create("DRV_MobileButtons", &canvas).Add<DRV_MobileButtons>();
  touch.setEnabled(false);
  // Its control fields are filled one by one further down, as each control is made.
  Configuracao& settings = engine::SceneObject::Create("Configuracao", &canvas).Add<Configuracao>();

  const SettingsRows rows = LoadRows();
  // A name absent from the file yields an empty list rather than an error, so the dropdown is
  // still created and bound.
  const auto rowsOf = [&](std::string_view name) {
    const auto it = rows.dropdowns.find(name);
    return it != rows.dropdowns.end() ? it->second : std::vector<std::string>{};
  };
  const auto rangeOf = [&](std::string_view name) {
    const auto it = rows.sliders.find(name);
    return it != rows.sliders.end() ? it->second : SliderRange{};
  };

  Layout layout(panel.transform());
  std::vector<std::string> languages;
  // Row i shows the name of language i, so the row index given to the listener below is also the
  // index in kLanguages. Sorting or filtering the rows would break that match.
  for (int i = 0; i < static_cast<int>(services::Localization::kLanguages.size()); ++i) {
    languages.push_back(services::Localization::Instance().DisplayName(i));
  }
  engine::Dropdown& linguagem =
      FormControls::MakeDropdown("linguagem", panel.transform(), layout.Next("linguagem", "Idioma"), languages);
  linguagem.onValueChanged.Bind([](int v) { Configuracao::SetLanguageDropdown(v); });
  settings.linguagem = linguagem;

  struct Choice {
    const char* name;
    const char* phrase;
    // A pointer to member lets one helper store any control in its own Configuracao field.
    engine::Ref<engine::Dropdown> Configuracao::*field;
  };
  const auto dropdown = [&](const Choice& c) -> engine::Dropdown& {
    const std::vector<std::string> phrases = rowsOf(c.name);
    // Created without options: the phrase names go to TranslatedRows and their current
    // translations are added one by one in the same order, so that option i and phrase i belong
    // together.
    engine::Dropdown& d = FormControls::MakeDropdown(c.name, panel.transform(), layout.Next(c.name, c.phrase), {});
    // The rows are phrase names, shown in the current language.
    d.sceneObject().Add<TranslatedRows>().phrases = phrases;
    for (const std::string& phrase : phrases) d.AddOptions({services::Localization::Instance().Get(phrase)});
    settings.*c.field = d;
    return d;
  };
  // The operation is bound only after the helper has added the rows, so filling the dropdown
  // cannot trigger it.
  BindTo(dropdown({"mobileController", "Controle", &Configuracao::mobileController}), demo,
         &DRV_Demo::SetMobileController);
  BindTo(dropdown({"unidadeVelocidade", "Velocidade", &Configuracao::unidadeVelocidade}), demo, &DRV_Demo::SetUnits);
  BindTo(dropdown({"unidadeTorque", "Torque", &Configuracao::unidadeTorque}), demo, &DRV_Demo::SetMedidaTorque);

  const auto slider = [&](const char* name, const char* phrase, engine::Ref<engine::Slider> Configuracao::*field,
                          bool volume) -> engine::Slider& {
    const SliderRange range = rangeOf(name);
    engine::Rect at = layout.Next(name, phrase);
    // Gives up 100 of the 400 width to the value label: the slider keeps 300, and the label takes
    // 90 from x 310, ending at the cell's edge.
    at.width -= 100;
    engine::Slider& s = FormControls::MakeSlider(name, panel.transform(), at, range.min, range.max);
    // The value label beside the slider, one of its children.
    engine::SceneObject& label = SceneUi::Group("ValorTxt", s.transform(), {at.width + 10, 0, 90, at.height});
    SceneUi::Label("Text", label.transform(), {0, 0, 90, at.height}, "", 28);
    // The volume has a reader component of its own; other sliders use the general one.
    if (volume) {
      label.Add<DRV_UISliderTextReaderVolume>();
    } else {
      label.Add<DRV_UISliderTextReader>();
    }
    settings.*field = s;
    return s;
  };
  // BindTo covers dropdowns, whose listeners take an int. The sliders send a float, so they are
  // bound by hand with the same liveness check.
  engine::Ref<DRV_Demo> demoRef(demo);
  slider("sensibilidade", "Sensibilidade", &Configuracao::sensibilidade, false).onValueChanged.Bind([demoRef](float v) {
    if (DRV_Demo* d = demoRef.get()) d->ChangeSensitivity(v);
  });
  slider("volume", "Volume", &Configuracao::volume, true).onValueChanged.Bind([demoRef](float v) {
    if (DRV_Demo* d = demoRef.get()) d->ChangeVolume(v);
  });
  // The seventh control, so the second column starts here.
  BindTo(dropdown({"qualidade", "Qualidade", &Configuracao::qualidade}), demo, &DRV_Demo::SetQuality);
  BindTo(dropdown({"fps", "FPS", &Configuracao::fps}), demo, &DRV_Demo::SetFps);
  // Throttle, brake and gearbox choices go to the touch-control component, while the vibration
  // choice below goes to DRV_Demo again.
  BindTo(dropdown({"acelerador", "Acelerador", &Configuracao::acelerador}), touch, &DRV_MobileButtons::SetAcelerador);
  BindTo(dropdown({"brake", "Freio", &Configuracao::brake}), touch, &DRV_MobileButtons::SetBrake);
  BindTo(dropdown({"transmission", "Câmbio", &Configuracao::transmission}), touch, &DRV_MobileButtons::SetTransmission);
  BindTo(dropdown({"vibration", "Vibração", &Configuracao::vibration}), demo, &DRV_Demo::SetVibration);
}
