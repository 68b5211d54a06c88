#pragma once
// Helpers shared by the builders of the menu's section panels.

#include <functional>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

struct MenuContext;

class SectionPanel {
 public:
  // A hidden section panel in the panel area, registered in the context.
  static engine::SceneObject& Make(MenuContext& context, const char* name);
  // Adds to `button` the listeners that hide every other section panel and
  // show `panel`.
  static void ShowOnlyOnClick(MenuContext& context, engine::Button& button, engine::SceneObject& panel);
  // A close button in the panel's top-right corner running `close`.
  static engine::Button& AddCloseButton(engine::SceneObject& panel, const char* name, std::function<void()> close);
};
