// The menu title that follows the section.

#include <gtest/gtest.h>

#include <string>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "racing/MudarNomeMenuInicial.h"
#include "tests/LiveRef.h"

namespace {

// Builds the title component with its two texts and a settings panel that starts closed. The
// translations come from the base fixture, already set to English.
class MenuTitleTest : public RacingTest {
 protected:
  MenuTitleTest() {
    title = &engine::SceneObject::Create("MudarNomeMenuInicial").Add<MudarNomeMenuInicial>();
    title->nomeMenu = &engine::SceneObject::Create("nomeMenu").Add<engine::Text>();
    title->nomeConfig = &engine::SceneObject::Create("nomeConfig").Add<engine::Text>();
    title->painelConfig = &engine::SceneObject::Create("painelConfig");
    Live(title->painelConfig).setActive(false);
  }
  // Looks the expected text up in the same tables the screen uses, so rewording a translation does
  // not break these tests.
  static std::string Tr(const char* phrase) { return services::Localization::Instance().Get(phrase); }

  // Plain pointer to a component owned by the engine's scene, valid as long as that scene is not
  // replaced.
  MudarNomeMenuInicial* title = nullptr;
};

TEST_F(MenuTitleTest, EachSectionButtonShowsItsTranslatedName) {
  engine.RunFrames(1);
  // No button has been pressed yet: the garage title is what the screen shows after its first
  // frame.
  EXPECT_EQ(Live(title->nomeMenu).text, Tr("GARAGEM"));
  // If the lookup returned the phrase unchanged, the comparisons below could not tell a translated
  // title from a raw key.
  EXPECT_NE(Tr("SelecionarPista"), "SelecionarPista");  // the table has English texts for these
  struct Case {
    void (MudarNomeMenuInicial::*op)();
    const char* phrase;
  };
  MudarNomeMenuInicial& screen = *title;
  for (const Case c : {Case{&MudarNomeMenuInicial::btnJogarMenu, "SelecionarPista"},
                       Case{&MudarNomeMenuInicial::btnGaragemTxt, "GARAGEM"},
                       Case{&MudarNomeMenuInicial::btnLojaCarroMenu, "lojaCarrosTxt"},
                       Case{&MudarNomeMenuInicial::btnPersonalizacaoMenu, "personalizacaoTxt"},
                       Case{&MudarNomeMenuInicial::btnPersonalizaçãoMec, "MECÂNICA"},
                       Case{&MudarNomeMenuInicial::btnPersonalizaçãoEste, "ESTÉTICA"},
                       Case{&MudarNomeMenuInicial::btnPlacaresMenu, "PLACARES"},
                       Case{&MudarNomeMenuInicial::btnConquistasMenu, "CONQUISTAS"}}) {
    // Emptied before each call so that text left by an earlier step cannot pass for the result.
    // Without this, a garage button that did nothing could go unnoticed.
    Live(screen.nomeMenu).text.clear();
    (screen.*c.op)();
    EXPECT_EQ(Live(screen.nomeMenu).text, Tr(c.phrase)) << c.phrase;
  }
}

TEST_F(MenuTitleTest, SettingsTitleIsKeptTranslatedOnlyWhileItsPanelIsOpen) {
  engine.RunFrames(1);
  EXPECT_EQ(Live(title->nomeConfig).text, "");
  Live(title->painelConfig).setActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(Live(title->nomeConfig).text, Tr("CONFIGURAÇÃO"));
  // The panel stays open and no button is pressed, so the title must be looked up again on a later
  // frame to follow the language change.
  services::Localization::Instance().SetLanguage("pt");
  engine.RunFrames(1);
  EXPECT_EQ(Live(title->nomeConfig).text, "CONFIGURAÇÃO");
}

}  // namespace
