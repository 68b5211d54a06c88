#pragma once
// The car classes, slowest to fastest, one letter each. Saved best laps,
// achievement tasks and the class leaderboards all spell a class this way,
// so the letters are written once, here.

#include <array>
#include <cstddef>
#include <string_view>

struct CarClasses {
  static constexpr std::string_view kLetters = "DCBAS";
  // Each letter as a text of its own ("D" .. "S"), the way keys and boards use it.
  static constexpr std::array<std::string_view, kLetters.size()> kNames = [] {
    std::array<std::string_view, kLetters.size()> names{};
    for (std::size_t i = 0; i < kLetters.size(); ++i) names[i] = kLetters.substr(i, 1);
    return names;
  }();
};
