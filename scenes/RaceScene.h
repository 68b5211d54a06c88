#pragma once
// The race scenes, one per circuit (build indexes from the track catalogue):
// the circuit with its layouts and start grids and ControleSpaw switching on
// the chosen ones, the lap timer on the start/finish line with its flag and
// screens, the kit's camera, the achievement manager the finished races
// report to, and the loading screen that takes the player back to the menu.

#include <string>
#include <vector>

#include "racing/TrackCatalogue.h"

class RaceScene {
 public:
  // The flag on the line, shown until the race clock starts and again on the
  // last lap: a pole at the line's left end.
  static constexpr float kFlagHeight = 4.0F;

  // Builds the race scene of `trackKey` in the current engine. A circuit that
  // cannot be loaded is logged; the scene then holds only the way back to the
  // menu.
  static void Build(const std::string& trackKey);
  // The race scenes of the build list: (build index, scene name, track key),
  // in menu order, from the track catalogue; empty when it is damaged.
  [[nodiscard]] static std::vector<RaceSceneEntry> List();
};

// The builder of the race scene of one track key, for the scene list.
void BuildRaceScene(const std::string& trackKey);
