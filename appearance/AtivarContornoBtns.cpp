/*
 * Walks the list of controls once for each job: stored scales at the start, edit mode on or off,
 * and reset. ControlLayout keeps the values under each control's object name, and empty references
 * are skipped.
 */
#include "appearance/AtivarContornoBtns.h"

#include "appearance/ControlLayout.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

void AtivarContornoBtns::Begin() {
  for (const engine::Ref<::MoveUi>& ref : MoveUi) {
    ::MoveUi* control = ref.get();
    if (control == nullptr) continue;
    // With no stored scale the control keeps the one it has; a stored 1.5 applies to all three
    // axes.
    if (const auto s = ControlLayout::Scale(control->sceneObject().name())) {
      control->transform().localScale = {*s, *s, *s};
    }
  }
}

void AtivarContornoBtns::SetEditing(bool on) {
  editing_ = on;
  for (const engine::Ref<::MoveUi>& ref : MoveUi) {
    if (::MoveUi* control = ref.get()) control->SetConfiguringButton(on);
  }
  for (const engine::Ref<engine::SceneObject>& ref : imgContornoBtns) {
    if (engine::SceneObject* outline = ref.get()) outline->setActive(on);
  }
}

void AtivarContornoBtns::ChamarContorno() { SetEditing(true); }

void AtivarContornoBtns::DesativarContorno() { SetEditing(false); }

void AtivarContornoBtns::ResetButton() {
  for (const engine::Ref<::MoveUi>& ref : MoveUi) {
    ::MoveUi* control = ref.get();
    if (control == nullptr) continue;
    engine::SceneObject& object = control->sceneObject();
    const std::string& name = object.name();
    // Place and scale are reset independently. Where no original is known, neither the control nor
    // its stored value is touched.
    if (const auto original = ControlLayout::OriginalPosition(name)) {
      ::MoveUi::Place(object, *original);
      ControlLayout::DeletePosition(name);
    }
    if (const auto o = ControlLayout::OriginalScale(name)) {
      object.transform().localScale = {*o, *o, *o};
      ControlLayout::DeleteScale(name);
    }
  }
}
