#pragma once
// The achievements screen "painelConquistas": a row per track, a cell per car
// class with its progress label "textoProgresso" and claim button
// "botaoResgatar" (found as Conquista_<track>/Classe<letter>/botaoResgatar),
// and the achievement manager "GerenciadorConquistas" that fills them, on an
// object of its own that is active from the start so it registers when the
// menu comes up.

struct MenuContext;

class AchievementsPanel {
 public:
  static void Build(MenuContext& context);
};
