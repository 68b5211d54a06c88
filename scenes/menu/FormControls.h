#pragma once
// Builders of the settings and paint screens' value controls: a dropdown with
// its caption, a slider with its fill and handle, a one-line text field. Each
// object is named as the field that holds it, like SceneUi's builders.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Dropdown;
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
};
