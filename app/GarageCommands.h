#pragma once
// The console's query on the player's car, for what the garage screens do
// not show (buying, installing and removing parts is done with `tap`):
//   car FIGURE     one figure of the player's car as the driving model uses it
// FIGURE is torque (N·m), speed (top speed, km/h), brake (N·m), ratio (final
// drive), delay (gear shift, s), inertia (engine, kg·m²), mass (kg),
// shstrength, sh, turbo, nos, flame (0 or 1) or mode (FWD, RWD, AWD, BIASED).

class ScriptConsole;

class GarageCommands {
 public:
  static void Register(ScriptConsole& console);
};
