#pragma once
// The race's class-wide values, which last the process as the game wants
// them: the choice that crosses from the menu into the race, the wallet as
// the race read it, and the achievement records already uploaded this run.
// A new start of the game has none of them; Clear() makes it so when the
// game starts again in the same process.

class RaceRunState {
 public:
  static void Clear();
};
