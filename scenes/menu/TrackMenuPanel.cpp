/*
 * Builds the track cards and, over them, one layout panel per track. Each card button first tells
 * MapSelection which track it belongs to, and later listeners act on that choice. Selecting a
 * track opens its layout panel, whose buttons pass the scene, start and layout to ControleSpawMenu
 * and then start the loading screen. The catalogue's tracks, MapSelection's map and the list of
 * select buttons are matched by index, so they must keep the same order.
 */
#include "scenes/menu/TrackMenuPanel.h"

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/RankingUI.h"
#include "racing/ControleSpawMenu.h"
#include "racing/LoadingScreenBarSystem.h"
#include "racing/MapSelection.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

constexpr int kColumns = 4;
constexpr float kCardWidth = 370;
constexpr float kCardHeight = 400;
constexpr float kCardGap = 20;
constexpr float kCardsY = 110;
constexpr float kPairWidth = 440;
constexpr float kPairHeight = 120;
constexpr float kPairGap = 30;

// The layout's letter, then its direction, a phrase.
std::string PairLetter(const RacePair& pair) {
  // Indexed by idTracado, which must be 0 to 3. Both 0 and 1 read as layout A, 2 as B and 3 as C.
  const char* letters[] = {"A", "A", "B", "C"};
  return std::string(letters[pair.idTracado]) + " ";
}
// Start 2 is the inverted direction; every other start counts as original. The row choice in
// BuildLayoutPanel uses the same test, so change both together.
const char* PairDirection(const RacePair& pair) { return pair.idSpaw == 2 ? "Invertido" : "Original"; }

// The layout panel of one track: a button per drivable pair, the original
// direction on the first row and the inverted one on the second.
engine::SceneObject& BuildLayoutPanel(MenuContext& context, engine::SceneObject& mapPanel, MapSelection& menu,
                                      ControleSpawMenu& choice, const TrackEntry& track, int index) {
  const engine::Rect area = MenuContext::kPanelArea;
  engine::SceneObject& panel =
      SceneUi::Panel("pnlTracados_" + track.key, mapPanel.transform(), {0, 0, area.width, area.height}).sceneObject();
  SceneUi::Label("nomeMapa", panel.transform(), {20, 10, 900, 80}, track.sceneName, 44, engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnVoltar", SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
  // Next free column of each row, counted apart so that both rows fill from the left whatever
  // order the pairs come in.
  int column[3] = {0, 0, 0};
  for (const RacePair& pair : RaceIds::Pairs(track.key)) {
    const int row = pair.idSpaw == 2 ? 1 : 0;
    // Columns step by 440 + 30, so x = 60, 530, 1000. The rows are 120 + 60 apart, at y = 200 and
    // 380.
    const float x = 60 + static_cast<float>(column[row]++) * (kPairWidth + kPairGap);
    const float y = 200 + static_cast<float>(row) * (kPairHeight + 2 * kPairGap);
    // Used only to name the button. A pair without a leaderboard name falls back to the track key.
    const std::string board = RaceIds::LeaderboardBaseName(track.key, pair.idSpaw, pair.idTracado).value_or(track.key);
    // The track index is bound at creation, so it comes before the listeners added below.
    engine::Button& button =
        SceneUi::PhraseButton("btnTracado_" + board, panel.transform(), {x, y, kPairWidth, kPairHeight},
                              PairDirection(pair), SceneUi::Bind(menu, &MapSelection::PegarindexMap, index), {},
                              PairLetter(pair));
    button.onClick.Bind(SceneUi::Bind(choice, &ControleSpawMenu::escolherCena, track.sceneIndex));
    button.onClick.Bind(SceneUi::Bind(choice, &ControleSpawMenu::escolherSpaw, pair.idSpaw));
    button.onClick.Bind(SceneUi::Bind(choice, &ControleSpawMenu::escolherTracado, pair.idTracado));
    // Bound last: the race must not start loading before track, scene, start and layout have all
    // been stored.
    button.onClick.Bind(SceneUi::Bind(*context.loader, &LoadingScreenBarSystem::loadingScreenPreEscolhida));
  }
  // Hidden until the card's select button shows it; its own back button hides it again and reveals
  // the cards underneath.
  panel.setActive(false);
  return panel;
}

}  // namespace

void TrackMenuPanel::Build(MenuContext& context) {
  navegacaoMenu& nav = *context.navegacao;
  engine::SceneObject& panel = SectionPanel::Make(context, "painelMapa");
  nav.painelMapa = panel;
  SectionPanel::AddCloseButton(panel, "btnFecharMapa", SceneUi::Bind(nav, &navegacaoMenu::abrirPainelMapa, true));

  // The menu's logic sits on objects that stay active, so it starts with the
  // scene whether or not the panel is open.
  MapSelection& menu = engine::SceneObject::Create("MapSelection").Add<MapSelection>();
  ControleSpawMenu& choice = engine::SceneObject::Create("ControleSpawMenu").Add<ControleSpawMenu>();
  // Without a catalogue the two components still exist, but no cards or layout panels are made.
  if (context.tracks == nullptr) return;
  // Must run before the loop, which takes its count from menu.map and reads the catalogue at the
  // same positions.
  menu.fillFromCatalogue(*context.tracks);

  std::vector<engine::Button*> selectButtons;
  for (std::size_t i = 0; i < menu.map.size(); ++i) {
    const TrackEntry& track = context.tracks->tracks()[i];
    MapBluePrint& entry = menu.map[i];
    const int index = static_cast<int>(i);
    // Cards fill rows of four. Index 5 is column 1, row 1: x = 20 + 390 = 410 and y = 110 + 420 =
    // 530.
    const float x = 20 + static_cast<float>(index % kColumns) * (kCardWidth + kCardGap);
    const float y = kCardsY + static_cast<float>(index / kColumns) * (kCardHeight + kCardGap);
    engine::SceneObject& card =
        SceneUi::Panel("Map_" + track.key, panel.transform(), {x, y, kCardWidth, kCardHeight}, SceneUi::kButtonColor)
            .sceneObject();
    SceneUi::Label("nomeMap", card.transform(), {10, 10, kCardWidth - 20, 60}, track.sceneName, 36);
    // A price of 0 leaves the label empty instead of showing "$0".
    SceneUi::Label("valorMapTxt", card.transform(), {10, 70, kCardWidth - 20, 50},
                   track.price == 0 ? std::string() : "$" + std::to_string(track.price), 30);

    engine::Button& comprar = SceneUi::PhraseButton("btnComprar", card.transform(), {10, 130, 170, 80}, "COMPRAR",
                                                  SceneUi::Bind(menu, &MapSelection::PegarindexMap, index));
    // Added after PegarindexMap, so the purchase runs on this card's track and not on one chosen
    // earlier.
    comprar.onClick.Bind(SceneUi::Bind(menu, &MapSelection::comprarMap));
    // The advert that unlocks the track pays out through comprarMapAds, on
    // the entry chosen here.
    engine::Button& ads = SceneUi::PhraseButton("btnAds", card.transform(), {190, 130, 170, 80}, "ANUNCIO",
                                              SceneUi::Bind(menu, &MapSelection::PegarindexMap, index));
    engine::Button& selecionar =
        SceneUi::PhraseButton("btnSelecionar", card.transform(), {10, 230, 350, 80}, "SELECIONAR",
                            SceneUi::Bind(menu, &MapSelection::PegarindexMap, index));
    // Kept in track order, because the layout panels that these buttons open do not exist yet.
    selectButtons.push_back(&selecionar);
    engine::Button& ranking = SceneUi::PhraseButton("btnRanking", card.transform(), {10, 320, 350, 70}, "RANKING",
                                                  SceneUi::Bind(menu, &MapSelection::PegarindexMap, index));
    // The track's boards replace the track menu on screen.
    if (engine::SceneObject* leaderboard = context.leaderboardPanel.get()) {
      // The same call, with the same fixed true, as the panel's close button.
      ranking.onClick.Bind(SceneUi::Bind(nav, &navegacaoMenu::abrirPainelMapa, true));
      // The base name is built and copied now, so the listener does not depend on the loop's
      // track. It always names layout A in the original direction.
      ranking.onClick.Bind([boards = context.ranking, base = track.key + "AOriginal"] {
        if (RankingUI* ui = boards.get()) ui->baseBoardName = base;
      });
      // Bound after the base name is set, so anything that runs when the panel is shown already
      // finds this track's name.
      ranking.onClick.Bind(SceneUi::Bind(*leaderboard, &engine::SceneObject::setActive, true));
    }

    // MapSelection receives the button objects themselves, which lets it change what a card offers
    // later on.
    entry.btnComprar = &comprar.sceneObject();
    entry.btnAds = &ads.sceneObject();
    entry.btnSelecionar = &selecionar.sceneObject();
    entry.btnRanking = &ranking.sceneObject();
    // A free track is open from the start; the menu leaves its buttons as built.
    const bool free = entry.valorMap == 0;
    // Buy and advert share one state, select and ranking the opposite one, so a card starts with
    // exactly one of the two pairs visible.
    comprar.sceneObject().setActive(!free);
    ads.sceneObject().setActive(!free);
    selecionar.sceneObject().setActive(free);
    ranking.sceneObject().setActive(free);
  }
  // The layout panels come after the cards, so they are drawn over them.
  for (std::size_t i = 0; i < selectButtons.size(); ++i) {
    // Position i is both the catalogue entry and the number that the layout buttons pass to
    // MapSelection.
    engine::SceneObject& layouts =
        BuildLayoutPanel(context, panel, menu, choice, context.tracks->tracks()[i], static_cast<int>(i));
    // Added behind the PegarindexMap listener from the card loop, so the track is chosen before
    // its layouts appear.
    selectButtons[i]->onClick.Bind(SceneUi::Bind(layouts, &engine::SceneObject::setActive, true));
  }
}
