#pragma once
// The menu's title, which follows the section the player is in: each section
// button sets it to its section's translated name, and the settings panel's
// own title is kept translated while that panel is open.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

class MudarNomeMenuInicial : public engine::Component {
 public:
  engine::Ref<engine::Text> nomeMenu;    // the menu's title
  engine::Ref<engine::Text> nomeConfig;  // the settings panel's title
  engine::Ref<engine::SceneObject> painelConfig;

  // The menu opens on the garage.
  void Begin() override;
  void Tick() override;

  void btnJogarMenu();
  void btnGaragemTxt();
  void btnLojaCarroMenu();
  void btnPersonalizacaoMenu();
  void btnPersonalizaçãoMec();
  void btnPersonalizaçãoEste();
  void btnPlacaresMenu();
  void btnConquistasMenu();

 private:
  void SetTitle(std::string_view phrase);
  // The title's phrase and the language it was shown in, so a change of
  // language on the settings screen retitles the section at once.
  std::string titlePhrase_;
  int titleLanguage_ = -1;
};
