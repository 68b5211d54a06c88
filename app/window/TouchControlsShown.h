#pragma once
// Whether the race's touch driving controls (pedals, steering pads,
// handbrake, nitrous, gear buttons) are on screen in the desktop window. A
// desktop player drives with the keys or a pad, and the pads would only hide
// the road and catch clicks meant for what lies under them; so they stay
// hidden unless a finger has touched the window in this run, the player
// asked for them (the save's "desktopTouchControls" set to 1), or their
// layout is being edited. Only the driving controls go: the rest of their
// group (the layout editor's button) stays. The controls the game itself had
// switched off (the variants the settings did not choose) are left as they
// are, and those hidden here come back as they were.
//
//   TouchControlsShown touch;
//   touch.NoteFinger();          // a touch screen was used
//   touch.Apply(engine.prefs()); // before drawing: shows or hides them

#include <set>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Prefs;
class SceneObject;
}  // namespace engine

class TouchControlsShown {
 public:
  static constexpr std::string_view kPrefKey = "desktopTouchControls";

  void NoteFinger() { touched_ = true; }
  [[nodiscard]] bool wanted(const engine::Prefs& prefs) const;
  // Hides or brings back the driving controls of every touch-control group of the scene.
  void Apply(const engine::Prefs& prefs);
  // Controls were brought back by the last Apply (they start with the next frame).
  [[nodiscard]] bool justShown() const { return justShown_; }

 private:
  bool touched_ = false;
  bool justShown_ = false;
  std::vector<engine::Ref<engine::SceneObject>> hidden_;
  std::set<int> started_;  // groups live at the last Apply
};
