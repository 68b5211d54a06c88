#pragma once
// The achievements of one track: one row per car class.

#include <string>
#include <vector>

#include "racing/ConquistaClasse.h"

struct MapConquistas {
  std::string nomeMapa;  // the track key, matched without regard to letter case
  int qtdTracados = 1;   // 3 for three-layout tracks, 1 for single-layout tracks
  std::vector<ConquistaClasse> conquistas;
};
