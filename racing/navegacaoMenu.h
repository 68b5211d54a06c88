#pragma once
// The main menu's plain navigation: opening and closing its panels, hiding
// the whole menu layer to look at the car, changing scenes by name, the
// title, and erasing all progress.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

class navegacaoMenu : public engine::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  engine::Ref<engine::SceneObject> painelMapa;        // the track menu
  engine::Ref<engine::SceneObject> painelConfig;      // settings
  engine::Ref<engine::SceneObject> painelPlacares;    // record boards
  engine::Ref<engine::SceneObject> painelConquistas;  // achievements
  engine::Ref<engine::SceneObject> canvasMenu;        // the menu's whole interface layer
  engine::Ref<engine::Text> nomeMenu;                 // the title
  engine::Ref<engine::SceneObject> btnCameraMenu;
  bool onOff = false;                                             // the menu layer is hidden
  std::vector<engine::Ref<engine::SceneObject>> PnlBestLapsMaps;  // the per-track record panels

  // The argument says whether the panel is open now: true closes it, false
  // opens it.
  void abrirPainelMapa(bool onOff);
  void abrirPainelConfig(bool onOff);
  void abrirPainelPlacares(bool onOff);
  void abrirPainelConquistas(bool onOff);

  // 1: the camera moves on to its next mode, then the menu layer toggles;
  // 0: the layer toggles only; anything else does nothing.
  void desabilitarCanvasMenu(int cameraMenu);
  // Opens the scene of that name at once, without the loader.
  void irParaCena(const std::string& nomeCena);
  // Erases the whole save: coins, unlocks, best times, achievements,
  // settings and the account, the stored password included, so the game
  // starts over as on its first run.
  void ZerarProgresso();
  void mudarNomeMenu(const std::string& menuTxt);
  void fecharPnlLeaderboardMaps();

 private:
  void ToggleMenuLayer();
};
