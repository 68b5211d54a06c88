// The menu's and race's player-visible texts and buttons, screen by screen,
// as the console reaches them: every phrase the screens use has a text in
// every language, the language switch changes the navigation, the buttons
// and the dropdown rows at once, and no two buttons a player can reach on a
// screen lie over each other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "appearance/TranslatedRows.h"
#include "appearance/TranslatedText.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "scenes/SceneList.h"
#include "services/Localization.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each screen of the menu, as the taps from the menu's start that open it.
struct Screen {
  const char* name;
  std::vector<const char*> taps;
};
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens{
      {"garage", {}},
      {"dealership", {"btnLojaCarros"}},
      {"customization", {"btnPersonalizacao"}},
      {"mechanics", {"btnPersonalizacao", "btnMecanica"}},
      {"tuning", {"btnPersonalizacao", "btnMecanica", "btnAjustes"}},
      {"suspension", {"btnPersonalizacao", "btnMecanica", "btnSuspensao"}},
      {"looks", {"btnPersonalizacao", "btnEstetica"}},
      {"paint", {"btnPersonalizacao", "btnEstetica", "btnPintarCarro"}},
      {"tint", {"btnPersonalizacao", "btnEstetica", "btnPintarInsulfilm"}},
      {"wheel choice", {"btnPersonalizacao", "btnEstetica", "btnRodas"}},
      {"wheels", {"btnPersonalizacao", "btnEstetica", "btnRodas", "btnRodaPersonalizada"}},
      {"tracks", {"btnJogar"}},
      {"layouts", {"btnJogar", "Map_saopaulo/btnSelecionar"}},
      {"ranking", {"btnJogar", "Map_saopaulo/btnRanking"}},
      {"records", {"btnPlacares"}},
      {"achievements", {"btnConquistas"}},
      {"settings", {"btnConfig"}},
      {"account", {"btnConta"}},
      {"account form", {"btnConta", "btnSalvarProgresso"}},
      {"coin offers", {"btnRedeSocial"}},
  };
  return screens;
}

bool Inside(const engine::Transform& t, const engine::Transform& ancestor) {
  for (const engine::Transform* p = &t; p != nullptr; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The elements drawn now that a player sees: those no later element that
// takes the pointer (a panel opened over them) covers whole.
std::vector<engine::UiElement*> SeenElements() {
  const std::vector<engine::UiElement*> drawn = engine::Canvas::DrawOrder();
  std::vector<engine::UiElement*> seen;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const engine::Rect rect = drawn[i]->canvasRect();
    const bool covered = std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(), [&](auto* later) {
      return later->takesPointer && !Inside(later->transform(), drawn[i]->transform()) &&
             !Inside(drawn[i]->transform(), later->transform()) && Covers(later->canvasRect(), rect);
    });
    if (!covered) seen.push_back(drawn[i]);
  }
  return seen;
}

class MenuTextsTest : public ::testing::Test {
 protected:
  MenuTextsTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
    game.Boot();
    EXPECT_THAT(Run("waitscene Menu"), IsEmpty());
  }
  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }

  // Opens a screen from a fresh menu.
  void Open(const Screen& screen) {
    ASSERT_THAT(Run("load Menu"), IsEmpty());
    ASSERT_THAT(Run("frames 2"), IsEmpty());
    for (const char* tap : screen.taps) ASSERT_THAT(Run(std::string("tap ") + tap), IsEmpty()) << screen.name;
    ASSERT_THAT(Run("frames 2"), IsEmpty());
  }

  HeadlessGame game;
};

TEST_F(MenuTextsTest, NoTwoButtonsAPlayerCanReachOnAScreenOverlap) {
  for (const Screen& screen : Screens()) {
    Open(screen);
    std::vector<engine::UiElement*> buttons;
    for (engine::UiElement* element : SeenElements()) {
      const bool first = std::none_of(buttons.begin(), buttons.end(),
                                      [&](auto* b) { return &b->sceneObject() == &element->sceneObject(); });
      if (first && element->sceneObject().Find<engine::Button>() != nullptr) buttons.push_back(element);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(Overlap(buttons[i]->canvasRect(), buttons[j]->canvasRect()))
            << screen.name << ": " << buttons[i]->sceneObject().name() << " and " << buttons[j]->sceneObject().name();
      }
    }
  }
}

// Every phrase the menu's screens and a race scene ask for, with the rows of
// the dropdowns.
std::set<std::string> PhrasesOnScreen() {
  std::set<std::string> phrases;
  for (engine::SceneObject* object : engine::Engine::current().Objects()) {
    for (auto* text : object->FindAll<TranslatedText>()) phrases.insert(text->phrase);
    for (auto* rows : object->FindAll<TranslatedRows>()) phrases.insert(rows->phrases.begin(), rows->phrases.end());
  }
  return phrases;
}

TEST_F(MenuTextsTest, EveryPhraseTheScreensUseHasATextInEveryLanguage) {
  // Phrases a language may leave to English: none today.
  const std::set<std::pair<std::string, std::string>> allowedFallbacks;
  std::set<std::string> phrases = PhrasesOnScreen();
  ASSERT_THAT(Run("load SaoPaulo"), IsEmpty());
  ASSERT_THAT(Run("frames 2"), IsEmpty());
  const std::set<std::string> race = PhrasesOnScreen();
  phrases.insert(race.begin(), race.end());
  for (const char* sample : {"JOGAR", "ZERAR PROGRESSO", "Ligada", "VOLTA", "CONFIRMAR"}) {
    EXPECT_TRUE(phrases.contains(sample)) << sample << " is not among the phrases found";
  }
  const services::Localization& words = services::Localization::Instance();
  for (const auto& language : services::Localization::kLanguages) {
    const std::vector<std::string> names = words.PhraseNames(language.code);
    const std::set<std::string> known(names.begin(), names.end());
    for (const std::string& phrase : phrases) {
      if (allowedFallbacks.contains({std::string(language.code), phrase})) continue;
      EXPECT_TRUE(known.contains(phrase)) << "\"" << phrase << "\" has no " << language.englishName << " text";
    }
  }
}

// In Japanese no screen shows a word of Latin letters that is not the
// Japanese table's own text (FPS, ABS, km/h), a name from the catalogues, a
// figure or a colour's code.
TEST_F(MenuTextsTest, InJapaneseEveryScreenShowsJapanese) {
  ASSERT_THAT(Run("pref set SetLanguageDropdown int 6"), IsEmpty());
  ASSERT_TRUE(services::Localization::Instance().SetLanguageDropdown(6));
  const services::Localization& words = services::Localization::Instance();
  std::set<std::string> japanese;
  for (const std::string& phrase : words.PhraseNames("ja")) japanese.insert(words.Get(phrase));
  // Proper names and figures the game shows as they are in every language.
  const auto isName = [](const engine::SceneObject& object) {
    static const std::set<std::string> names{"nomeMap",  "nomeMapa",     "nomeCircuitoTxt", "motorTxt",
                                             "classeCarTxt", "potenciaTxt", "torqueTxt",  "pesoTxt",
                                             "nomeTxt",  "messageText", "Label"};
    const engine::Transform* parent = object.transform().parent();
    return names.contains(object.name()) || (parent != nullptr && parent->sceneObject().name().starts_with("btnPlacar_"));
  };
  std::vector<Screen> screens = Screens();
  screens.push_back({"race", {}});
  for (const Screen& screen : screens) {
    if (screen.name == std::string_view("race")) {
      ASSERT_THAT(Run("load SaoPaulo"), IsEmpty());
      ASSERT_THAT(Run("frames 2"), IsEmpty());
    } else {
      Open(screen);
    }
    for (engine::UiElement* element : SeenElements()) {
      auto* text = element->sceneObject().Find<engine::Text>();
      if (text == nullptr || isName(element->sceneObject())) continue;
      const std::string& shown = text->text;
      const bool latinWord = std::adjacent_find(shown.begin(), shown.end(), [](char a, char b) {
                               return std::isalpha(static_cast<unsigned char>(a)) != 0 &&
                                      std::isalpha(static_cast<unsigned char>(b)) != 0;
                             }) != shown.end();
      // A colour's code in the paint shop's hex field is no word.
      if (!latinWord || japanese.contains(shown) || shown.starts_with('#')) continue;
      ADD_FAILURE() << screen.name << ": " << element->sceneObject().name() << " shows \"" << shown << "\"";
    }
  }
}

// The console's view of the switch: Japanese from the settings' dropdown,
// then back to Portuguese, without leaving the screen.
TEST_F(MenuTextsTest, TheLanguageSwitchChangesEveryTextAtOnce) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> pt{
      {"text btnJogar", {"JOGAR"}},         {"text btnConfig", {"CONFIG"}},
      {"text btnZerarProgresso", {"ZERAR PROGRESSO"}}, {"text btnVitrine", {"ANÚNCIO"}},
      {"text vibration", {"Ligada"}},
      {"text qualidade", {"Média"}},        {"text linguagemTxt", {"Idioma"}},
  };
  const std::vector<std::pair<const char*, std::vector<std::string>>> ja{
      {"text btnJogar", {"プレイ"}},       {"text btnConfig", {"設定"}},
      {"text btnZerarProgresso", {"進行状況をリセット"}}, {"text btnVitrine", {"広告"}},
      {"text vibration", {"オン"}},
      {"text qualidade", {"中"}},          {"text linguagemTxt", {"言語"}},
  };
  // A part chosen in the workshop before the switch.
  for (const char* line : {"tap btnPersonalizacao", "tap btnMecanica", "tap remap1"}) {
    EXPECT_THAT(Run(line), IsEmpty()) << line;
  }
  EXPECT_THAT(Run("text infoPecaTxt"), ElementsAre("COMPRAR ESTA PEÇA"));
  EXPECT_THAT(Run("text nomeMenu"), ElementsAre("MECÂNICA"));
  EXPECT_THAT(Run("tap btnConfig"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  for (const auto& [line, answer] : pt) EXPECT_EQ(Run(line), answer) << line;
  EXPECT_THAT(Run("dropdown linguagem 6"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  for (const auto& [line, answer] : ja) EXPECT_EQ(Run(line), answer) << line;
  EXPECT_THAT(Run("value qualidade"), ElementsAre("1")) << "the rows change, the choice stays";
  EXPECT_THAT(Run("text nomeMenu"), ElementsAre("メカニック")) << "the section's title, set before the switch";
  // Screens hidden during the switch show the new language when opened.
  for (const char* line : {"tap btnPersonalizacao", "tap btnMecanica", "frames 1"}) {
    EXPECT_THAT(Run(line), IsEmpty()) << line;
  }
  EXPECT_THAT(Run("text infoPecaTxt"), ElementsAre("このパーツを購入"));
  EXPECT_THAT(Run("text nomeMenu"), ElementsAre("メカニック"));
  EXPECT_THAT(Run("tap btnJogar"), IsEmpty());
  EXPECT_THAT(Run("text Map_saopaulo/btnSelecionar"), ElementsAre("選択"));
  EXPECT_THAT(Run("text Map_curitiba/btnComprar"), ElementsAre("購入"));
  EXPECT_THAT(Run("tap btnConfig"), IsEmpty());
  EXPECT_THAT(Run("dropdown linguagem 0"), IsEmpty());
  EXPECT_THAT(Run("frames 1"), IsEmpty());
  for (const auto& [line, answer] : pt) EXPECT_EQ(Run(line), answer) << line;
}

}  // namespace
}  // namespace app::testing
