#include "scenes/menu/AccountPanel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

void AccountPanel::Build(MenuContext& context) {
  engine::SceneObject& panel = SectionPanel::Make(context, "pnlConta");
  SceneUi::Label("nomeConta", panel.transform(), {20, 10, 800, 80}, "CONTA", 44, engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharConta", SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
}
