#pragma once
// A choice among a list of texts. `value` is the index of the chosen row,
// always inside the list (0 for an empty list); setting it from code raises
// onValueChanged only when it changes. A click opens the list; the front end
// draws the open list and reports the row picked with ChooseOption.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class Dropdown final : public Control {
 public:
  ValueChangedEvent<Dropdown, int> onValueChanged{*this};
  // Shows the chosen row's text.
  Ref<Text> captionText;

  [[nodiscard]] const std::vector<std::string>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& rows);
  // Empties the list and puts the value back to 0, without the event.
  void ClearOptions();

  [[nodiscard]] int value() const { return value_; }
  // Clamped into the list; ignored while the list is empty.
  void setValue(int index) { Set(index, true); }
  void SetValueQuietly(int index) { Set(index, false); }
  // Puts the chosen row's text on the caption.
  void RefreshCaption();

  [[nodiscard]] bool expanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }
  // A player picking a row of the open list: the value becomes `index`
  // (with the event when it changes) and the list closes. Nothing when the
  // dropdown is not interactable or the row does not exist.
  bool ChooseOption(int index);

  void Wake() override;
  void Hidden() override;
  [[nodiscard]] unsigned pointerEvents() const override { return Control::pointerEvents() | kClicked; }
  void Clicked(PointerEvent& event) override;

 private:
  void Set(int index, bool notify);

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
