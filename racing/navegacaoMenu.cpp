/*
 * Switches the menu's objects on and off and passes scene changes and the reset on to the engine.
 * The panel methods set the opposite of the state they are told and never read the panel itself.
 * The menu layer instead remembers its state in `onOff`, which ToggleMenuLayer flips together with
 * the canvas.
 */
#include "racing/navegacaoMenu.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Camera.h"

namespace {

// A reference that yields no object is skipped, so a panel may be left unset.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* found = object.get()) found->SetActive(active);
}

}  // namespace

void navegacaoMenu::abrirPainelMapa(bool isOpen) { SetActive(painelMapa, !isOpen); }
void navegacaoMenu::abrirPainelConfig(bool isOpen) { SetActive(painelConfig, !isOpen); }
void navegacaoMenu::abrirPainelPlacares(bool isOpen) { SetActive(painelPlacares, !isOpen); }
void navegacaoMenu::abrirPainelConquistas(bool isOpen) { SetActive(painelConquistas, !isOpen); }

void navegacaoMenu::desabilitarCanvasMenu(int cameraMenu) {
  if (cameraMenu == 1) {
    // Without a camera in the scene the layer still toggles.
    if (DRV_Camera* camera = engine::FindObjectOfType<DRV_Camera>()) camera->ChangeCamera();
    ToggleMenuLayer();
  } else if (cameraMenu == 0) {
    ToggleMenuLayer();
  }
}

void navegacaoMenu::ToggleMenuLayer() {
  // Decides by the flag alone; code that shows or hides the canvas directly must set `onOff` too,
  // or the next toggle repeats the current state.
  if (!onOff) {
    SetActive(canvasMenu, false);
    onOff = true;
  } else {
    SetActive(canvasMenu, true);
    onOff = false;
  }
}

void navegacaoMenu::irParaCena(const std::string& nomeCena) { engine::SceneManager::LoadScene(nomeCena); }

void navegacaoMenu::ZerarProgresso() {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  prefs.DeleteAll();
  // Calling an empty std::function throws, which would also skip the save below.
  if (eraseStoredPassword) eraseStoredPassword();
  // Written at once: a reset that a crash could undo would bring the old
  // save, and its credentials, back.
  prefs.Save();
}

void navegacaoMenu::mudarNomeMenu(const std::string& menuTxt) {
  if (engine::Text* title = nomeMenu.get()) title->text = menuTxt;
}

void navegacaoMenu::fecharPnlLeaderboardMaps() {
  for (const auto& panel : PnlBestLapsMaps) SetActive(panel, false);
}
