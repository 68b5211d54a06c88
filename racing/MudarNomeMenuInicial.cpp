/*
 * Turns section buttons into phrase keys that SetTitle translates and remembers. Tick compares the
 * remembered language with the current one and runs SetTitle again when they differ.
 */
#include "racing/MudarNomeMenuInicial.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"

void MudarNomeMenuInicial::Begin() { SetTitle("GARAGEM"); }

void MudarNomeMenuInicial::Tick() {
  // An empty phrase means no title has been set yet, so there is nothing to translate again.
  if (!titlePhrase_.empty() && services::Localization::Instance().CurrentLanguageIndex() != titleLanguage_) {
    // Passes a copy because SetTitle assigns to titlePhrase_ while reading from its argument.
    SetTitle(std::string(titlePhrase_));
  }
  const engine::SceneObject* panel = painelConfig.get();
  engine::Text* title = nomeConfig.get();
  if (panel != nullptr && panel->isActiveSelf() && title != nullptr) {
    title->text = services::Localization::Instance().Get("CONFIGURAÇÃO");
  }
}

void MudarNomeMenuInicial::btnJogarMenu() { SetTitle("SelecionarPista"); }
void MudarNomeMenuInicial::btnGaragemTxt() { SetTitle("GARAGEM"); }
void MudarNomeMenuInicial::btnLojaCarroMenu() { SetTitle("lojaCarrosTxt"); }
void MudarNomeMenuInicial::btnPersonalizacaoMenu() { SetTitle("personalizacaoTxt"); }
void MudarNomeMenuInicial::btnPersonalizaçãoMec() { SetTitle("MECÂNICA"); }
void MudarNomeMenuInicial::btnPersonalizaçãoEste() { SetTitle("ESTÉTICA"); }
void MudarNomeMenuInicial::btnPlacaresMenu() { SetTitle("PLACARES"); }
void MudarNomeMenuInicial::btnConquistasMenu() { SetTitle("CONQUISTAS"); }

void MudarNomeMenuInicial::SetTitle(std::string_view phrase) {
  titlePhrase_ = phrase;
  // Recorded even when there is no title object, so Tick does not repeat the call every frame.
  titleLanguage_ = services::Localization::Instance().CurrentLanguageIndex();
  if (engine::Text* title = nomeMenu.get()) title->text = services::Localization::Instance().Get(phrase);
}
