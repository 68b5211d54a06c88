#pragma once
// The track menu's buttons that store the race choice for the race scene and
// the loading screen. Each button is bound with a fixed argument that follows
// the track's (start, layout) pairs: a single-layout track stores layout 0,
// layout C of "mogiGuacu" in the original direction start 3 and layout 3.

#include "engine/Component.h"

class ControleSpawMenu : public engine::Component {
 public:
  // Build index of the race scene, under "idcena".
  void escolherCena(int idCena);
  // Layout number, under "idTracado".
  void escolherTracado(int idTracado);
  // The start number (and so direction), under "idSpaw".
  void escolherSpaw(int idSpaw);
};
