/*
 * Adds two wheel shops, custom and original, to the looks panel, along with a small panel for
 * choosing between them. Build looks up the looks panel by name, so the builder that creates it
 * must have run before. Both shops come from one template, which creates the shop component, sizes
 * the slider from its catalogue and stores the controls in the shop's fields. Navigation works by
 * pairs: opening a shop hides the choice panel, and going back reverses that.
 */
#include "scenes/menu/WheelPanel.h"

#include <algorithm>
#include <string>

#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kit/DRV_UISliderTextReader.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/FormControls.h"
#include "scenes/menu/MenuContext.h"

namespace {

using engine::SceneObject;

// Shows `shown` and hides `hidden` on click.
std::function<void()> Swap(SceneObject& hidden, SceneObject& shown) {
  // Refs are captured and checked separately, so if one object is gone the other is still
  // switched.
  const engine::Ref<SceneObject> from(hidden);
  const engine::Ref<SceneObject> to(shown);
  return [from, to] {
    if (SceneObject* f = from.get()) f->setActive(false);
    if (SceneObject* t = to.get()) t->setActive(true);
  };
}

// One shop's strip: its controls on `panel`, the shop component on it. The
// panel is hidden first, so the shop's opening runs when it is first shown.
template <class Shop>
Shop& BuildShop(SceneObject& panel, SceneObject& backTo) {
  panel.setActive(false);
  Shop& shop = panel.Add<Shop>();
  // Loaded before the slider is made, because the number of positions sets its upper end.
  const std::size_t positions = shop.LoadCatalogue();
  engine::Transform& t = panel.transform();
  // Slider values are indices from 0: 12 positions give 0 to 11. An empty catalogue counts as 1,
  // giving 0 to 0; subtracting from an unsigned 0 would wrap to a huge maximum.
  engine::Slider& slider = FormControls::MakeSlider("sliderRoda", t, {40, 40, 820, 60}, 0,
                                                    static_cast<float>(std::max<std::size_t>(positions, 1) - 1));
  slider.setWholeNumbers(true);
  // The position label, reading from 1.
  SceneObject& label = SceneUi::Group("ValorTxt", slider.transform(), {830, 0, 90, 60});
  SceneUi::Label("Text", label.transform(), {0, 0, 90, 60}, "", 28);
  label.Add<DRV_UISliderTextReader>().isSliderRoda = true;
  const engine::Ref<Shop> ref(shop);
  const engine::Ref<engine::Slider> sliderRef(slider);
  // The float is ignored because the shop takes the slider itself. Both Refs are checked, since
  // either object could be gone when the listener runs.
  slider.onValueChanged.Bind([ref, sliderRef](float) {
    if (Shop* s = ref.get(); s != nullptr && sliderRef.get() != nullptr) s->ChangeWheelsBySlider(*sliderRef);
  });
  shop.sliderRoda = slider;
  // Buy and select occupy the same rectangle, so only one should be visible at a time; the shop
  // holds both. Their operations are members of WheelShop, hence the explicit type given to Bind.
  shop.btnComprarRoda = SceneUi::MakeButton("btnComprarRoda", t, {980, 20, 260, 100}, "",
                                            SceneUi::Bind<WheelShop>(shop, &WheelShop::comprarRoda))
                            .sceneObject();
  shop.btnSelecionar = FormControls::MakePhraseButton("btnSelecionar", t, {980, 20, 260, 100}, "SELECIONAR",
                                                      SceneUi::Bind<WheelShop>(shop, &WheelShop::selecionarRoda))
                           .sceneObject();
  engine::Button& back = FormControls::MakePhraseButton("btnVoltarRoda", t, {1260, 20, 280, 100}, "VOLTAR",
                                                        SceneUi::Bind<WheelShop>(shop, &WheelShop::voltarRoda));
  // The shop's own voltarRoda is bound first, and the panel swap follows it.
  back.onClick.Bind(Swap(panel, backTo));
  return shop;
}

}  // namespace

void WheelPanel::Build(MenuContext& context) {
  // Searches the registered section panels in order and stops at the first match. A miss sets the
  // pointer back to null, so null after the loop means no panel contained it.
  SceneObject* looks = nullptr;
  for (const engine::Ref<SceneObject>& p : context.panels) {
    if (p.get() != nullptr && (looks = FormControls::FindNamed(p->transform(), "pnlEstetica")) != nullptr) break;
  }
  if (looks == nullptr) {
    engine::Log::Error("[WheelPanel] The menu has no looks panel (pnlEstetica) to put the wheel shops in.");
    return;
  }
  engine::Transform& parent = looks->transform();
  // Both shops use this one strip at the bottom, and BuildShop leaves each of them hidden.
  const engine::Rect strip{0, 680, MenuContext::kPanelArea.width, 160};
  SceneObject& choice = SceneUi::Panel("PnlRodas", parent, {760, 120, 780, 420}).sceneObject();
  SceneObject& custom = SceneUi::Group("PnlRodaSelection", parent, strip);
  SceneObject& original = SceneUi::Group("PnlRodaOriginal", parent, strip);

  FormControls::MakePhraseButton("btnRodas", parent, {40, 680, 700, 110}, "RODAS",
                                 SceneUi::Bind(choice, &SceneObject::setActive, true));
  FormControls::MakePhraseButton("btnRodaPersonalizada", choice.transform(), {40, 30, 700, 100}, "RODAS PERSONALIZADAS",
                                 Swap(choice, custom));
  FormControls::MakePhraseButton("btnRodaOriginal", choice.transform(), {40, 150, 700, 100}, "RODAS ORIGINAIS",
                                 Swap(choice, original));
  FormControls::MakePhraseButton("btnVoltarRodas", choice.transform(), {40, 290, 700, 100}, "VOLTAR",
                                 SceneUi::Bind(choice, &SceneObject::setActive, false));
  choice.setActive(false);

  // The panel fields are set right after each build, while the strips are still hidden, so they
  // are in place before a shop is first shown.
  ComprarRoda& customShop = BuildShop<ComprarRoda>(custom, choice);
  customShop.PnlPersonalizaçãoEste = looks;
  customShop.PnlRodaSelection = custom;
  // Takes the choice panel where the custom shop takes the looks panel, yet the back buttons of
  // both shops return to the choice panel.
  ComprarRodaOriginal& originalShop = BuildShop<ComprarRodaOriginal>(original, choice);
  originalShop.PnlRodas = choice;
  originalShop.PnlRodaOriginal = original;
}
