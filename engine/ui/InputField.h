#pragma once
// A one-line text entry. `text` is what was entered; the text component
// shows displayedText(), which for a password is one asterisk per character
// while `text` keeps the real one. Setting the text from code raises
// onValueChanged only when it changes; it is cut to characterLimit
// characters (0: no limit). onEndEdit fires with the text when editing ends.
//
// The front end drives editing: a click focuses the field, typed characters
// and backspaces change it (not while readOnly), and leaving the field ends
// the edit. EnterText does all of that at once for the script console.

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

enum class InputContentType { Standard, Password };

class InputField final : public Control {
 public:
  static constexpr char kAsterisk = '*';

  ValueChangedEvent<InputField, std::string> onValueChanged{*this};
  ValueChangedEvent<InputField, std::string> onEndEdit{*this};
  // Shows displayedText(); the placeholder is shown while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // The player cannot change the text; code still can.
  bool readOnly = false;

  [[nodiscard]] const std::string& text() const { return text_; }
  void setText(std::string_view value) { Set(value, true); }
  void SetTextQuietly(std::string_view value) { Set(value, false); }
  [[nodiscard]] std::string displayedText() const;

  [[nodiscard]] InputContentType contentType() const { return contentType_; }
  void setContentType(InputContentType type);
  [[nodiscard]] int characterLimit() const { return characterLimit_; }
  // A lower limit cuts the current text (with the event).
  void setCharacterLimit(int limit);

  // ---- editing, as a player does it
  [[nodiscard]] bool isFocused() const { return focused_; }
  void Focus();
  // Ends the edit: onEndEdit with the text. Disabling the field drops the
  // focus without it.
  void Unfocus();
  // Appends typed characters (UTF-8) up to the limit; false when the field
  // does not take input (not focused, read-only, not interactable).
  bool TypeText(std::string_view typed);
  // Removes the last character.
  bool Backspace();
  // Focus, replace the text as typed input, end the edit. False when the
  // field does not take input; nothing then changes.
  bool EnterText(std::string_view value);

  void Wake() override;
  void Hidden() override;
  [[nodiscard]] unsigned pointerEvents() const override { return Control::pointerEvents() | kClicked; }
  void Clicked(PointerEvent& event) override;

 private:
  [[nodiscard]] bool TakesInput() const { return focused_ && !readOnly && IsInteractable(); }
  void Set(std::string_view value, bool notify);
  void UpdateLabel();

  std::string text_;
  InputContentType contentType_ = InputContentType::Standard;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
