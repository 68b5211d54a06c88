#pragma once

#include <string>

// The lap timer's screens in a race scene, on the 1920×1080 canvas:
//   "hudCanvas"     the race HUD (hidden until the laps are confirmed): the lap
//                   count top left, the running lap top centre, the race best
//                   and the last lap top right, the invalid-lap warning under
//                   the clock, the camera button on the right;
//   "CanvasCorrida" the lap-count chooser "painelInicial" (− / count / +,
//                   confirm) shown at start, and the results panel
//                   "painelFinal" (best lap, coins earned, back to the menu).
// Every control is named as the lap timer's field that holds it.

class LapTimeManager;
class LoadingScreenBarSystem;
class DRV_Camera;

class RaceSceneHud {
 public:
  static constexpr int kHudSortingOrder = 10;
  static constexpr int kPanelsSortingOrder = 20;

  // Builds the screens and sets every text and panel field of `lap`. The
  // results panel's button opens the menu through `loader`; the camera button
  // steps `camera` to its next mode. `circuitName` is shown under the lap
  // count, in the part of the HUD that first person removes.
  static void Build(LapTimeManager& lap, LoadingScreenBarSystem& loader, DRV_Camera& camera,
                    const std::string& circuitName);
};
