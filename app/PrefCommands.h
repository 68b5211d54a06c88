#pragma once
// The console's commands on the preference store (the player's save):
//   pref get KEY                          "int 3000", "float 0.5", "string Ana" or "none"
//   pref set KEY int|float|string VALUE   a string value is the rest of the line
//   pref delete KEY, pref clear, pref save
//   pref keys [PREFIX]                    the keys, sorted, on one line
// Changes stay in the working copy until the game saves (a scene load, quit)
// or `pref save`.

#include <string>
#include <string_view>

class ScriptConsole;

class PrefCommands {
 public:
  static void Register(ScriptConsole& console);
  // A word as the console writes it back: in double quotes, with \" and \\,
  // when it is empty or holds a blank, a quote or a backslash.
  [[nodiscard]] static std::string Quote(std::string_view word);
};
