#include "scenes/SceneUi.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

engine::SceneObject& SceneUi::Group(std::string name, engine::Transform& parent, engine::Rect rect) {
  return engine::UiRect::Create(std::move(name), &parent, rect).sceneObject();
}

engine::Image& SceneUi::Panel(std::string name, engine::Transform& parent, engine::Rect rect, engine::Color color) {
  engine::Image& image = Group(std::move(name), parent, rect).Add<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& SceneUi::Label(std::string name, engine::Transform& parent, engine::Rect rect, std::string text,
                             int fontSize, engine::TextAnchor alignment) {
  engine::Text& label = Group(std::move(name), parent, rect).Add<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  // Every screen of the game is dark, so its texts start out light.
  label.color = engine::Color::white();
  label.takesPointer = false;
  return label;
}

engine::Button& SceneUi::MakeButton(std::string name, engine::Transform& parent, engine::Rect rect, std::string caption,
                                    std::function<void()> onClick) {
  engine::Image& background = Panel(std::move(name), parent, rect, kButtonColor);
  engine::Button& button = background.sceneObject().Add<engine::Button>();
  button.setTargetGraphic(&background);
  Label("Text", background.transform(), {0, 0, rect.width, rect.height}, std::move(caption), 30);
  button.onClick.Bind(std::move(onClick));
  return button;
}
