/*
 * Creates the dealership and wires it to its screen in both directions: its fields receive the
 * texts, buttons, camera and spawn point made here, and the buttons call back into its methods.
 * Build needs context.titleBar and context.titulo set already, as the balance goes into the bar
 * and the back button sets the title. The rent button gets no action here; MonetizationPanel
 * reaches it through dealership.btnAds. BindSectionButtons is a second pass that finds the
 * dealership in the scene and adds handlers to the section buttons.
 */
#include "scenes/menu/GaragePanel.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/AlugarCarro.h"
#include "garage/DRV_CarSelectionExample.h"
#include "garage/TempoAluguelNoStart.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/ShowroomCamera.h"
#include "racing/MudarNomeMenuInicial.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

constexpr float kFigureX = 20;
constexpr float kFigureWidth = 400;
constexpr float kFigureHeight = 60;
constexpr float kFigureStep = 70;
constexpr float kActionY = 800;
constexpr float kActionWidth = 320;
constexpr float kActionHeight = 110;

// The world side of the garage: the showroom point every car is spawned at
// and the camera that circles the car on show.
void BuildShowroom(DRV_CarSelectionExample& dealership) {
  engine::SceneObject& point = engine::SceneObject::Create("spawnPosition");
  dealership.spawnPosition = point;
  engine::SceneObject& cameraObject = engine::SceneObject::Create("DRVCamera");
  cameraObject.setTag(std::string(engine::Camera::kPrimaryTag));
  cameraObject.Add<engine::Camera>();
  // The engine camera, DRV_Camera and ShowroomCamera share one object and so one transform; only
  // DRV_Camera is handed to the dealership.
  dealership.DRVCamera = &cameraObject.Add<DRV_Camera>();
  cameraObject.Add<ShowroomCamera>();
}

// kFigureX doubles as the top margin: row 0 starts at y 20 and row 6 at 20 + 6 × 70 = 440, ending
// at 500 inside the 540-high card. The text starts empty.
engine::Text& Figure(engine::Transform& card, const char* name, int row) {
  return SceneUi::Label(name, card,
                        {kFigureX, kFigureX + static_cast<float>(row) * kFigureStep, kFigureWidth, kFigureHeight}, "",
                        34, engine::TextAnchor::MiddleLeft);
}

}  // namespace

void GaragePanel::Build(MenuContext& context) {
  // Before the dealership: the rentals that ended clear their flags when the
  // rental component is created, before the dealership reads them.
  engine::SceneObject::Create("AlugarCarro").Add<AlugarCarro>();
  DRV_CarSelectionExample& dealership =
      engine::SceneObject::Create("DRV_CarSelectionExample").Add<DRV_CarSelectionExample>();
  dealership.fillFromCatalogue(DRV::CarTemplates());
  BuildShowroom(dealership);
  dealership.dinheiroTxt =
      &SceneUi::Label("dinheiroTxt", *context.titleBar, {1540, 20, 360, 60}, "", 40, engine::TextAnchor::MiddleRight);

  engine::SceneObject& panel = SectionPanel::Make(context, "pnlLojaCarros");
  // The car shows through the middle of the screen.
  if (auto* background = panel.Find<engine::Image>()) background->color.a = 0;
  // Back ends up with three handlers: voltarMenu on the dealership, hiding this panel, and setting
  // the garage's title again.
  engine::Button& back =
      SectionPanel::AddCloseButton(panel, "btnVoltar", SceneUi::Bind(dealership, &DRV_CarSelectionExample::voltarMenu));
  back.onClick.Bind(SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
  back.onClick.Bind(SceneUi::Bind(*context.titulo, &MudarNomeMenuInicial::btnGaragemTxt));
  dealership.dinheiroTxt2 =
      &SceneUi::Label("dinheiroTxt2", panel.transform(), {980, 20, 480, 70}, "", 40, engine::TextAnchor::MiddleRight);

  engine::Transform& card = SceneUi::Panel("InfoCarro", panel.transform(), {20, 20, 440, 540}).transform();
  dealership.classeCarTxt = &Figure(card, "classeCarTxt", 0);
  dealership.motorTxt = &Figure(card, "motorTxt", 1);
  dealership.potenciaTxt = &Figure(card, "potenciaTxt", 2);
  dealership.torqueTxt = &Figure(card, "torqueTxt", 3);
  dealership.pesoTxt = &Figure(card, "pesoTxt", 4);
  dealership.TracaoTxt = &Figure(card, "TracaoTxt", 5);
  dealership.valorCarTxt = &Figure(card, "valorCarTxt", 6);

  SceneUi::MakeButton("btnAnterior", panel.transform(), {480, 380, 120, 160}, "<",
                      SceneUi::Bind(dealership, &DRV_CarSelectionExample::PreviousVehicle));
  SceneUi::MakeButton("btnProximo", panel.transform(), {1440, 380, 120, 160}, ">",
                      SceneUi::Bind(dealership, &DRV_CarSelectionExample::NextVehicle));

  // The dealership's button fields take the scene object, not the Button, hence sceneObject(). The
  // three actions start at x 480, 830 and 1180; each is 320 wide, which leaves 30 between them.
  dealership.btnComprar =
      &SceneUi::MakeButton("btnComprar", panel.transform(), {480, kActionY, kActionWidth, kActionHeight}, "",
                           SceneUi::Bind(dealership, &DRV_CarSelectionExample::comprarCarro))
           .sceneObject();
  dealership.btnSelecionar =
      &SceneUi::PhraseButton("btnSelecionar", panel.transform(), {830, kActionY, kActionWidth, kActionHeight},
                           "SELECIONAR", SceneUi::Bind(dealership, &DRV_CarSelectionExample::SelectVehicle))
           .sceneObject();
  // The rent-by-advert button: the advert's reward rents the car on show.
  engine::Button& ads =
      SceneUi::PhraseButton("btnAds", panel.transform(), {1180, kActionY, kActionWidth, kActionHeight}, "ALUGAR", {});
  dealership.btnAds = &ads.sceneObject();
  // The button's own caption child is renamed and kept, so it can be switched apart from the
  // countdown that covers the same area. If there is no such child, alugarTxt is left as it was.
  if (engine::Transform* caption = ads.transform().FindChild("Text")) {
    caption->sceneObject().setName("alugarTxt");
    dealership.alugarTxt = &caption->sceneObject();
  }
  engine::Text& countdown =
      SceneUi::Label("cronometroAlugarTxt", ads.transform(), {0, 0, kActionWidth, kActionHeight}, "00:00", 34);
  // Hidden at first, since the countdown fills the whole button and would lie over the caption.
  countdown.sceneObject().setActive(false);
  dealership.cronometroAlugarTxt = &countdown;
}

void GaragePanel::BindSectionButtons(MenuContext& /*context*/) {
  auto* dealership = engine::FindInScene<DRV_CarSelectionExample>();
  // Without a dealership no companion object is made, and the section buttons keep just the
  // handlers they have.
  if (dealership == nullptr) return;
  TempoAluguelNoStart& guard = engine::SceneObject::Create("TempoAluguelNoStart").Add<TempoAluguelNoStart>();
  // The field has the same name as its type. It is set before the handlers are bound, so a click
  // finds the dealership in place.
  guard.DRV_CarSelectionExample = dealership;
  // Opening the dealership shows the shop's rent controls; opening the track
  // menu is the way to a race.
  const std::pair<const char*, void (TempoAluguelNoStart::*)()> bindings[] = {
      {"btnLojaCarros", &TempoAluguelNoStart::OnEnableBtnLoja},
      {"btnJogar", &TempoAluguelNoStart::OnEnableBtnJogar},
  };
  for (const auto& [name, op] : bindings) {
    // The buttons are found by name, so these strings must match NavigationBar's table. A missing
    // object, or one with no Button, is passed over.
    engine::SceneObject* object = engine::SceneObject::FindNamed(name);
    engine::Button* button = object != nullptr ? object->Find<engine::Button>() : nullptr;
    if (button != nullptr) button->onClick.Bind(SceneUi::Bind(guard, op));
  }
}
