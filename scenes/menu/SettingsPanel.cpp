#include "scenes/menu/SettingsPanel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "racing/MudarNomeMenuInicial.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

void SettingsPanel::Build(MenuContext& context) {
  navegacaoMenu& nav = *context.navegacao;
  engine::SceneObject& panel = SectionPanel::Make(context, "painelConfig");
  nav.painelConfig = panel;
  context.titulo->painelConfig = panel;
  context.titulo->nomeConfig = &SceneUi::Label("nomeConfig", panel.transform(), {20, 10, 800, 80}, "CONFIGURAÇÃO", 44,
                                               engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharConfig", SceneUi::Bind(nav, &navegacaoMenu::abrirPainelConfig, true));
  const engine::Rect area = MenuContext::kPanelArea;
  SceneUi::MakeButton("btnZerarProgresso", panel.transform(), {area.width - 440, area.height - 120, 420, 100},
                      "ZERAR PROGRESSO", SceneUi::Bind(nav, &navegacaoMenu::ZerarProgresso));
}
