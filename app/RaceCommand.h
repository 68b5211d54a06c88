#pragma once
// `autodromo race`: one race with the autopilot at the wheel, reached through
// the menu the way a player reaches it. The car shop is opened and browsed to
// the car, which is confirmed; the track menu is opened and the track, then
// its layout-and-direction button, are tapped; the loading screen opens the
// race; the lap count is set with the chooser's buttons and confirmed; then
// the autopilot drives until the results panel shows, and its menu button
// takes the game back to the menu. Every step is a script console command,
// so the race goes through the same code as a player's taps.
//
// Printed: the race, each lap (a lap that left the track is marked), the
// reward, the wallet and the best stored for that track, class, layout and
// direction.

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

class HeadlessGame;

class RaceCommand {
 public:
  // The lap driven (its minutes and seconds as the HUD shows them) and
  // whether it left the track.
  struct Lap {
    int minutes = 0;
    float seconds = 0;
    bool invalid = false;
  };

  // Boots `game` and drives the race. False, with the reason on `err`, when
  // it cannot be driven (a locked car or track, a layout the track does not
  // have, a race that does not finish).
  static bool Run(HeadlessGame& game, const RaceRequest& request, std::ostream& out, std::ostream& err);

  // "1:05.250".
  [[nodiscard]] static std::string FormatLap(int minutes, float seconds);
};
