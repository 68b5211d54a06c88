/*
 * Keeps the chosen index, the caption and the open flag in step. Changes from code and from the
 * player both go through Set, which hands onValueChanged the value along with a caption refresh.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& rows) {
  options_.insert(options_.end(), rows.begin(), rows.end());
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshCaption();
}

void Dropdown::Set(int index, bool notify) {
  // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options_.empty()) return;
  const int next = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  onValueChanged.Change(value_, next, notify, [this] { RefreshCaption(); });
}

void Dropdown::RefreshCaption() {
  Text* caption = captionText.get();
  if (caption == nullptr) return;
  caption->text = options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::Show() {
  if (IsInteractable()) expanded_ = true;
}

bool Dropdown::ChooseOption(int index) {
  // Refuses where setValue clamps: with three rows, 3 returns false here but setValue(3) picks row
  // 2.
  if (!IsInteractable() || index < 0 || index >= static_cast<int>(options_.size())) return false;
  Hide();
  setValue(index);
  return true;
}

void Dropdown::Wake() {
  Control::Wake();
  RefreshCaption();
}

void Dropdown::Hidden() {
  Control::Hidden();
  Hide();
}

void Dropdown::Clicked(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace engine
