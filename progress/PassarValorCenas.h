#pragma once
// The two strings of the race choice that cross scene loads. The numbers of
// the choice travel in the preference store; these live for the process only
// and are empty until the dealership and the track menu have run.

#include <string>

#include "engine/Component.h"

class PassarValorCenas : public engine::Component {
 public:
  // Class letter of the selected car ("D" .. "S"), written by the dealership.
  static inline std::string classeCarro;
  // Track key of the chosen track, written by the track menu.
  static inline std::string NameMapa;  // NOLINT(readability-identifier-naming): the game's name for it
};
