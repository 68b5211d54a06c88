#pragma once
// One achievement row: a track's tasks driven with one car class, its
// progress label and the button that claims its reward.

#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct ConquistaClasse {
  std::string classeVeiculo;                  // class letter, "D" .. "S"
  engine::Ref<engine::Button> botaoResgatar;  // the claim button; none in a scene without the screen
  engine::Ref<engine::Text> textoProgresso;   // "done/total"
  int totalTarefas = 0;                       // 2 × the track's layouts, set when the manager starts
};
