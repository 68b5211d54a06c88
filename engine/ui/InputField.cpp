#include "engine/ui/InputField.h"

#include <cstddef>

namespace engine {
namespace {

// Characters are counted as UTF-8 code points, so a limit never cuts one in two.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

// The first `count` code points of `s`.
std::string_view Prefix(std::string_view s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    if (seen == count) return s.substr(0, i);
    ++seen;
  }
  return s;
}

}  // namespace

void InputField::Set(std::string_view value, bool notify) {
  const std::string_view kept = characterLimit_ > 0 ? Prefix(value, static_cast<std::size_t>(characterLimit_)) : value;
  onValueChanged.Change(text_, std::string(kept), notify, [this] { UpdateLabel(); });
}

std::string InputField::displayedText() const {
  if (contentType_ == InputContentType::Password) return std::string(CodePoints(text_), kAsterisk);
  return text_;
}

void InputField::setContentType(InputContentType type) {
  contentType_ = type;
  UpdateLabel();
}

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Set(text_, true);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) label->text = displayedText();
  if (Graphic* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  focused_ = true;
  Select();
}

void InputField::Unfocus() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Raise(text_);
}

bool InputField::TypeText(std::string_view typed) {
  if (!TakesInput()) return false;
  setText(text_ + std::string(typed));
  return true;
}

bool InputField::Backspace() {
  if (!TakesInput() || text_.empty()) return false;
  setText(Prefix(text_, CodePoints(text_) - 1));
  return true;
}

bool InputField::EnterText(std::string_view value) {
  const bool wasFocused = focused_;
  Focus();
  if (!TakesInput()) {
    focused_ = wasFocused;
    return false;
  }
  setText(value);
  Unfocus();
  return true;
}

void InputField::Wake() {
  Control::Wake();
  UpdateLabel();
}

// A field hidden or destroyed mid-edit loses the focus without ending the
// edit: onEndEdit runs game logic (a login on the e-mail field) that a panel
// closing, or a scene unloading, must not start.
void InputField::Hidden() {
  focused_ = false;
  Control::Hidden();
}

void InputField::Clicked(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  Focus();
}

}  // namespace engine
