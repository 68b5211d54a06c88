#pragma once
// Whether the race's touch driving controls (pedals, steering pads,
// handbrake, nitrous, gear buttons) are on screen in the desktop window. A
// desktop player drives with the keys or a pad, and the pads would only hide
// the road and catch clicks meant for what lies under them; so they stay
// hidden unless a finger has touched the window in this run, or the player
// asked for them (the save's "desktopTouchControls" set to 1).
//
//   TouchControlsShown touch;
//   touch.NoteFinger();          // a touch screen was used
//   touch.Apply(engine.prefs()); // before the frame: shows or hides the group

#include <string_view>

namespace engine {
class Prefs;
}

class TouchControlsShown {
 public:
  static constexpr std::string_view kPrefKey = "desktopTouchControls";

  void NoteFinger() { touched_ = true; }
  // Controls were switched on by the last Apply (they start with the next frame).
  [[nodiscard]] bool justShown() const { return justShown_; }
  [[nodiscard]] bool wanted(const engine::Prefs& prefs) const;
  // Switches every touch-control group of the scene on or off as wanted.
  void Apply(const engine::Prefs& prefs);

 private:
  bool touched_ = false;
  bool justShown_ = false;
};
