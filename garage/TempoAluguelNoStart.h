#pragma once
// The rental's companion on the menu's buttons: when the dealership's screen
// opens it refreshes the rent controls of the car on show from the stored
// flags, and when the way to the races opens it puts the car the race will
// spawn back to the confirmed one, so a car that was only looked at (or
// whose rental ended off screen) is never driven.

#include "engine/Component.h"
#include "engine/Object.h"

class DRV_CarSelectionExample;

class TempoAluguelNoStart : public engine::Component {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the dealership's field
  engine::Ref<::DRV_CarSelectionExample> DRV_CarSelectionExample;

  void OnEnableBtnLoja();
  void OnEnableBtnJogar();

 private:
  [[nodiscard]] ::DRV_CarSelectionExample* Dealership() const;
};
