#include "racing/navegacaoMenu.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Camera.h"
#include "racing/RacingOnline.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* found = object.get()) found->setActive(active);
}

}  // namespace

void navegacaoMenu::abrirPainelMapa(bool isOpen) { setActive(painelMapa, !isOpen); }
void navegacaoMenu::abrirPainelConfig(bool isOpen) { setActive(painelConfig, !isOpen); }
void navegacaoMenu::abrirPainelPlacares(bool isOpen) { setActive(painelPlacares, !isOpen); }
void navegacaoMenu::abrirPainelConquistas(bool isOpen) { setActive(painelConquistas, !isOpen); }

void navegacaoMenu::desabilitarCanvasMenu(int cameraMenu) {
  if (cameraMenu == 1) {
    if (DRV_Camera* camera = engine::FindInScene<DRV_Camera>()) camera->ChangeCamera();
    ToggleMenuLayer();
  } else if (cameraMenu == 0) {
    ToggleMenuLayer();
  }
}

void navegacaoMenu::ToggleMenuLayer() {
  if (!onOff) {
    setActive(canvasMenu, false);
    onOff = true;
  } else {
    setActive(canvasMenu, true);
    onOff = false;
  }
}

void navegacaoMenu::irParaCena(const std::string& nomeCena) { engine::Scenes::Load(nomeCena); }

void navegacaoMenu::ZerarProgresso() {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  prefs.DeleteAll();
  // The account's password lives apart from the store, in the device's
  // protected storage: a reset erases it too, so no credential outlives the
  // save.
  RacingOnline::Current().EraseStoredPassword();
  // Written at once: a reset that a crash could undo would bring the old
  // save, and its credentials, back.
  prefs.Save();
}

void navegacaoMenu::mudarNomeMenu(const std::string& menuTxt) {
  if (engine::Text* title = nomeMenu.get()) title->text = menuTxt;
}

void navegacaoMenu::fecharPnlLeaderboardMaps() {
  for (const auto& panel : PnlBestLapsMaps) setActive(panel, false);
}
