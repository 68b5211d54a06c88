#pragma once
// The touch-control layout editor: switches edit mode on (every movable
// control follows the finger and shows its outline, with its resize handle)
// and off, and resets every control to its first-seen place and scale. When
// it first starts it gives each control its stored scale; a control's stored
// place is the control's own to apply (MoveUi).

#include <vector>

#include "appearance/MoveUi.h"
#include "engine/Component.h"
#include "engine/Object.h"

class AtivarContornoBtns : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> imgContornoBtns;
  std::vector<engine::Ref<::MoveUi>> MoveUi;  // NOLINT(readability-identifier-naming)

  void ChamarContorno();
  void DesativarContorno();
  void ResetButton();

  // Edit mode is on: the controls follow the finger.
  [[nodiscard]] bool editing() const { return editing_; }

  void Begin() override;

 private:
  void SetEditing(bool on);

  bool editing_ = false;
};
