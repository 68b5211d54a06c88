/*
 * Creates the menu's section panels and wires the buttons that switch between them, with the
 * context's panel list as the shared state: Make adds to it and ShowOnlyOnClick reads it.
 */
#include "scenes/menu/SectionPanel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"

namespace {

constexpr float kCloseSize = 80;

}  // namespace

engine::SceneObject& SectionPanel::Make(MenuContext& context, const char* name) {
  engine::SceneObject& panel = SceneUi::Panel(name, *context.canvasMenu, MenuContext::kPanelArea).sceneObject();
  panel.setActive(false);
  context.panels.emplace_back(&panel);
  return panel;
}

void SectionPanel::ShowOnlyOnClick(MenuContext& context, engine::Button& button, engine::SceneObject& panel) {
  // The list is read now, not at click time, so a panel made after this call is not hidden by the
  // button. Call it once all section panels exist.
  for (const auto& other : context.panels) {
    engine::SceneObject* shown = other.get();
    if (shown != nullptr && shown != &panel) {
      button.onClick.Bind(SceneUi::Bind(*shown, &engine::SceneObject::setActive, false));
    }
  }
  button.onClick.Bind(SceneUi::Bind(panel, &engine::SceneObject::setActive, true));
}

engine::Button& SectionPanel::AddCloseButton(engine::SceneObject& panel, const char* name,
                                             std::function<void()> close) {
  // Placed 10 from the top and right edges, assuming the panel is as wide as the panel area.
  return SceneUi::MakeButton(name, panel.transform(),
                             {MenuContext::kPanelArea.width - kCloseSize - 10, 10, kCloseSize, kCloseSize}, "X",
                             std::move(close));
}
