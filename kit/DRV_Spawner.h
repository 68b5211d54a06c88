#pragma once
// The race scene's car spawner: puts the car chosen in the garage (the
// template stored under "selectedIndexCar") on the grid at the spawner's own
// position and rotation, as the player's car, under the player's control and
// with its engine running.
//
// It spawns when it wakes, that is as soon as its object is first active:
// the race set-up switches on one start grid's spawner while the scene wakes,
// so the car is there before anything of the scene starts (the lap timer
// looks for it at its start). A spawner switched off and on again does not
// spawn a second car.

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

class DRV_CarControllerV3;

class DRV_Spawner : public engine::Component {
 public:
  // The car this spawner put on the grid; empty before it woke (or when
  // there was no template to spawn).
  [[nodiscard]] DRV_CarControllerV3* spawned() const { return spawned_.get(); }

  // The template index to spawn: the stored selection, or 0 (with a warning)
  // when it lies outside the template list.
  [[nodiscard]] static int SelectedIndex();

  void Wake() override;
  void Begin() override;

 private:
  engine::Ref<DRV_CarControllerV3> spawned_;
};
