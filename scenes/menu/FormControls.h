#pragma once
// Builders of the settings and paint screens' value controls: a dropdown with
// its caption, a slider with its fill and handle, a one-line text field. Each
// object is named as the field that holds it, like SceneUi's builders.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Button;
class Dropdown;
class SceneObject;
class InputField;
class Slider;
class Transform;
}  // namespace engine

class FormControls {
 public:
  static engine::Dropdown& MakeDropdown(std::string name, engine::Transform& parent, engine::Rect rect,
                                        const std::vector<std::string>& rows);
  static engine::Slider& MakeSlider(std::string name, engine::Transform& parent, engine::Rect rect, float min,
                                    float max);
  static engine::InputField& MakeInputField(std::string name, engine::Transform& parent, engine::Rect rect);
  // A caption on the left of a control's row that follows the language.
  static void MakeCaption(std::string name, engine::Transform& parent, engine::Rect rect, std::string phrase);
  // A button whose caption is `phrase`, in the current language, followed by
  // the fixed `suffix`.
  static engine::Button& MakePhraseButton(std::string name, engine::Transform& parent, engine::Rect rect,
                                          std::string phrase, std::function<void()> onClick, std::string suffix = {});
  // The object named `name` at or below `root`, active or not; nullptr when none.
  [[nodiscard]] static engine::SceneObject* FindNamed(engine::Transform& root, std::string_view name);
};
