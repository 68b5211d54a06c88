/*
 * Assembles value controls out of SceneUi's plain pieces. The dropdown, slider and text field each
 * start as a coloured panel, whose object holds the control component and whose image becomes its
 * target graphic; the child texts or rectangles are then made under it and handed to the component
 * by pointer. Captions and phrase buttons are passed straight on to SceneUi, and FindNamed
 * searches a tree of objects by name.
 */
#include "scenes/menu/FormControls.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scenes/SceneUi.h"

engine::Dropdown& FormControls::MakeDropdown(std::string name, engine::Transform& parent, engine::Rect rect,
                                             const std::vector<std::string>& rows) {
  engine::Image& background = SceneUi::Panel(std::move(name), parent, rect, SceneUi::kButtonColor);
  engine::Dropdown& dropdown = background.sceneObject().Add<engine::Dropdown>();
  dropdown.setTargetGraphic(&background);
  // captionText is set before the rows are added, so the dropdown already has its label when the
  // options arrive.
  dropdown.captionText = &SceneUi::Label("Label", background.transform(), {0, 0, rect.width, rect.height}, "", 28);
  dropdown.AddOptions(rows);
  return dropdown;
}

engine::Slider& FormControls::MakeSlider(std::string name, engine::Transform& parent, engine::Rect rect, float min,
                                         float max) {
  engine::Image& background = SceneUi::Panel(std::move(name), parent, rect, SceneUi::kButtonColor);
  engine::Slider& slider = background.sceneObject().Add<engine::Slider>();
  slider.setTargetGraphic(&background);
  engine::SceneObject& fillArea = SceneUi::Group("Fill Area", background.transform(), {0, 0, rect.width, rect.height});
  // The fill starts with zero width and the handle as a square of the control's height, e.g. 50×50
  // for the paint shop's 580×50 alpha slider. Both are attached before the range is set.
  slider.fillRect = &engine::UiRect::Of(
      SceneUi::Panel("Fill", fillArea.transform(), {0, 0, 0, rect.height}, SceneUi::kAccentColor).sceneObject());
  engine::SceneObject& handleArea =
      SceneUi::Group("Handle Slide Area", background.transform(), {0, 0, rect.width, rect.height});
  slider.handleRect = &engine::UiRect::Of(
      SceneUi::Panel("Handle", handleArea.transform(), {0, 0, rect.height, rect.height}, engine::Color::white())
          .sceneObject());
  slider.setMinValue(min);
  slider.setMaxValue(max);
  return slider;
}

engine::InputField& FormControls::MakeInputField(std::string name, engine::Transform& parent, engine::Rect rect) {
  engine::Image& background = SceneUi::Panel(std::move(name), parent, rect, SceneUi::kButtonColor);
  engine::InputField& field = background.sceneObject().Add<engine::InputField>();
  field.setTargetGraphic(&background);
  field.textComponent = &SceneUi::Label("Text", background.transform(), {0, 0, rect.width, rect.height}, "", 28);
  return field;
}

void FormControls::MakeCaption(std::string name, engine::Transform& parent, engine::Rect rect, std::string phrase) {
  SceneUi::PhraseLabel(std::move(name), parent, rect, std::move(phrase), 28, engine::TextAnchor::MiddleLeft);
}

engine::Button& FormControls::MakePhraseButton(std::string name, engine::Transform& parent, engine::Rect rect,
                                               std::string phrase, std::function<void()> onClick, std::string suffix) {
  return SceneUi::PhraseButton(std::move(name), parent, rect, std::move(phrase), std::move(onClick),
                               std::move(suffix));
}

// Depth first, with the parent tested before its children and the children in order, so when a
// name occurs twice the first one met wins. A nullptr from one child just moves the search on to
// the next.
engine::SceneObject* FormControls::FindNamed(engine::Transform& root, std::string_view name) {
  if (root.sceneObject().name() == name) return &root.sceneObject();
  for (engine::Transform* child : root.children()) {
    if (engine::SceneObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}
