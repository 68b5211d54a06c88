/*
 * Lays out the menu's frame in two passes, one before and one after the section panels are built.
 * BuildTitleBar publishes the bar in the context, where other builders put their own items, and
 * gives one title label to both navegacao and titulo. BuildSectionButtons walks the kSections
 * table, finds each section's panel by name among those in the context, and binds the click that
 * shows it and hides the others. The camera button goes on a separate canvas.
 */
#include "scenes/menu/NavigationBar.h"

#include <array>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "racing/MudarNomeMenuInicial.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

// A section button: the panel it shows (none for the garage's home) and the
// title it sets.
struct Section {
  const char* button;
  const char* caption;
  const char* panel;
  void (MudarNomeMenuInicial::*title)();
};

constexpr std::array<Section, 8> kSections{{
    {"btnGaragem", "GARAGEM", nullptr, &MudarNomeMenuInicial::btnGaragemTxt},
    {"btnLojaCarros", "LOJA", "pnlLojaCarros", &MudarNomeMenuInicial::btnLojaCarroMenu},
    {"btnPersonalizacao", "PERSONALIZAR", "pnlPersonalizacao", &MudarNomeMenuInicial::btnPersonalizacaoMenu},
    {"btnJogar", "JOGAR", "painelMapa", &MudarNomeMenuInicial::btnJogarMenu},
    {"btnPlacares", "PLACARES", "painelPlacares", &MudarNomeMenuInicial::btnPlacaresMenu},
    {"btnConquistas", "CONQUISTAS", "painelConquistas", &MudarNomeMenuInicial::btnConquistasMenu},
    {"btnConfig", "CONFIG", "painelConfig", nullptr},
    {"btnConta", "CONTA", "pnlConta", nullptr},
}};
constexpr float kButtonX = 20;
constexpr float kButtonY = 140;
constexpr float kButtonWidth = 280;
constexpr float kButtonHeight = 80;
constexpr float kButtonStep = 100;
// The camera button's own layer sits above the menu's.
constexpr int kCameraLayerOrder = 10;

// Empty references are skipped; nullptr means no listed panel has this name.
engine::SceneObject* FindPanel(const MenuContext& context, const char* name) {
  for (const auto& panel : context.panels) {
    engine::SceneObject* found = panel.get();
    if (found != nullptr && found->name() == name) return found;
  }
  return nullptr;
}

}  // namespace

void NavigationBar::BuildTitleBar(MenuContext& context) {
  engine::Transform& bar =
      SceneUi::Panel("TitleBar", *context.canvasMenu, {0, 0, engine::Canvas::kWidth, 100}, SceneUi::kPanelColor)
          .transform();
  context.titleBar = &bar;
  context.navegacao->nomeMenu = &SceneUi::Label("nomeMenu", bar, {560, 20, 800, 60}, "GARAGEM", 48);
  context.titulo->nomeMenu = context.navegacao->nomeMenu;
}

void NavigationBar::BuildSectionButtons(MenuContext& context) {
  engine::Transform& menu = *context.canvasMenu;

  // Eight buttons from y 140 in steps of 100: the last starts at 840 and ends at 920, above the
  // camera button at 980.
  float y = kButtonY;
  for (const Section& section : kSections) {
    engine::SceneObject* panel = section.panel != nullptr ? FindPanel(context, section.panel) : nullptr;
    engine::Button& button =
        SceneUi::PhraseButton(section.button, menu, {kButtonX, y, kButtonWidth, kButtonHeight}, section.caption, {});
    if (panel != nullptr) {
      SectionPanel::ShowOnlyOnClick(context, button, *panel);
    } else {
      // Taken by btnGaragem, which has no panel, and also by a section whose panel was not found:
      // the press hides the panels listed at this moment. A panel that joins the list later gets
      // no handler here.
      for (const auto& other : context.panels) {
        if (engine::SceneObject* shown = other.get()) {
          button.onClick.Bind(SceneUi::Bind(*shown, &engine::SceneObject::setActive, false));
        }
      }
    }
    // btnConfig and btnConta have no title operation, so pressing them leaves the title's text as
    // it was.
    if (section.title != nullptr) button.onClick.Bind(SceneUi::Bind(*context.titulo, section.title));
    y += kButtonStep;
  }

  engine::Canvas& cameraLayer = engine::Canvas::Create("CanvasCameraMenu", kCameraLayerOrder);
  engine::Button& camera =
      SceneUi::PhraseButton("btnCameraMenu", cameraLayer.transform(), {kButtonX, 980, kButtonWidth, kButtonHeight},
                            "CÂMERA", SceneUi::Bind(*context.navegacao, &navegacaoMenu::desabilitarCanvasMenu, 1));
  context.navegacao->btnCameraMenu = &camera.sceneObject();
}
