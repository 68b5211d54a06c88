/*
 * Creates section panels hidden and records them in the context, whose list is then the shared
 * state that lets a button show one section and hide the rest. Listeners are bound to the panels
 * registered at the time of the call, so every panel has to be made before buttons are wired.
 */
#include "scenes/menu/SectionPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"

namespace {

constexpr float kCloseSize = 80;

}  // namespace

engine::GameObject& SectionPanel::Make(MenuContext& context, const char* name) {
  engine::GameObject& panel = SceneUi::Panel(name, *context.canvasMenu, MenuContext::kPanelArea).gameObject();
  panel.SetActive(false);
  context.panels.emplace_back(&panel);
  return panel;
}

void SectionPanel::ShowOnlyOnClick(MenuContext& context, engine::Button& button, engine::GameObject& panel) {
  for (const auto& other : context.panels) {
    engine::GameObject* shown = other.get();
    // The target is left out here and shown by a listener of its own below, so no click both hides
    // and shows it.
    if (shown != nullptr && shown != &panel) {
      button.onClick.AddPersistentListener(SceneUi::Bind(*shown, &engine::GameObject::SetActive, false));
    }
  }
  button.onClick.AddPersistentListener(SceneUi::Bind(panel, &engine::GameObject::SetActive, true));
}

engine::Button& SectionPanel::AddCloseButton(engine::GameObject& panel, const char* name, std::function<void()> close) {
  // Subtracting the size and 10 from the width leaves a margin of 10 at the right edge, matching
  // the one at the top.
  return SceneUi::MakeButton(name, panel.transform(),
                             {MenuContext::kPanelArea.width - kCloseSize - 10, 10, kCloseSize, kCloseSize}, "X",
                             std::move(close));
}
