/*
 * Lays out the achievements as a grid, one row per track and one cell per vehicle class, and ties
 * each cell to its entry in GerenciadorConquistas. The manager is filled from the track catalogue
 * first, since the rows are made from its list. Each entry then gets its progress text and claim
 * button, through which the manager can reach them later.
 */
#include "scenes/menu/AchievementsPanel.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

// The grid under the title: a header with the class letters, then one row per
// track (eight fit in the panel area's 940 pixels).
constexpr float kHeaderY = 100;
constexpr float kHeaderHeight = 50;
// Rows start at 100 + 50 = 150. Eight of them at 95 each end at 910.
constexpr float kRowsY = kHeaderY + kHeaderHeight;
constexpr float kRowHeight = 95;
constexpr float kNameX = 20;
constexpr float kNameWidth = 300;
// The first cell starts at 20 + 300 + 20 = 340, which leaves a gap of 20 after the track names.
constexpr float kCellsX = kNameX + kNameWidth + 20;
constexpr float kCellWidth = 234;
constexpr float kCellGap = 10;
// Ten less than the row, and the cells are placed at y 5, so 5 units stay free above and below.
constexpr float kCellHeight = kRowHeight - 10;
constexpr float kProgressWidth = 80;
// The claim button gets what the progress text leaves: 234 - 80 - 4 = 150, with the 4 as a margin
// on the right.
constexpr float kClaimWidth = kCellWidth - kProgressWidth - 4;
constexpr int kClaimFontSize = 24;

// Shared by the header and the cells so that they line up. Columns are 244 apart: column 2 starts
// at 340 + 2 × 244 = 828.
float CellX(std::size_t column) { return kCellsX + static_cast<float>(column) * (kCellWidth + kCellGap); }

}  // namespace

void AchievementsPanel::Build(MenuContext& context) {
  navegacaoMenu& nav = *context.navegacao;
  engine::SceneObject& panel = SectionPanel::Make(context, "painelConquistas");
  nav.painelConquistas = panel;
  SceneUi::PhraseLabel("nomeConquistas", panel.transform(), {20, 10, 800, 80}, "CONQUISTAS", 44,
                       engine::TextAnchor::MiddleLeft);
  // Closing goes through the menu's navigation and does not hide the panel directly, so `nav` has
  // to know the panel by then.
  SectionPanel::AddCloseButton(panel, "btnFecharConquistas",
                               SceneUi::Bind(nav, &navegacaoMenu::abrirPainelConquistas, true));

  GerenciadorConquistas& manager = engine::SceneObject::Create("GerenciadorConquistas").Add<GerenciadorConquistas>();
  // The manager exists even without a catalogue. The panel then keeps just its title and close
  // button, with no header or rows.
  if (context.tracks == nullptr) return;
  manager.fillFromCatalogue(*context.tracks);

  for (std::size_t c = 0; c < RaceIds::kClassLetters.size(); ++c) {
    const std::string letter(RaceIds::kClassLetters[c]);
    SceneUi::PhraseLabel("Cabecalho" + letter, panel.transform(), {CellX(c), kHeaderY, kCellWidth, kHeaderHeight},
                         "CLASSE", 28, engine::TextAnchor::MiddleCenter, " " + letter);
  }
  float y = kRowsY;
  // The entries are taken by reference because the loop writes the controls into them; with copies
  // the manager would never receive them.
  for (MapConquistas& mapa : manager.mapas) {
    const TrackEntry* track = context.tracks->Find(mapa.nomeMapa);
    engine::Transform& row = SceneUi::Group("Conquista_" + mapa.nomeMapa, panel.transform(),
                                            {0, y, MenuContext::kPanelArea.width, kRowHeight})
                                 .transform();
    // A track that is not in the catalogue still gets its row, with the entry's own nomeMapa as
    // the label.
    SceneUi::Label("nomeMapa", row, {kNameX, 5, kNameWidth, kCellHeight}, track ? track->sceneName : mapa.nomeMapa, 32,
                   engine::TextAnchor::MiddleLeft);
    // A cell's column is its position in the list, not its class, so conquistas must be in the
    // order of kClassLetters for the headers to fit.
    for (std::size_t c = 0; c < mapa.conquistas.size(); ++c) {
      ConquistaClasse& conquista = mapa.conquistas[c];
      engine::Transform& cell =
          SceneUi::Group("Classe" + conquista.classeVeiculo, row, {CellX(c), 5, kCellWidth, kCellHeight}).transform();
      conquista.textoProgresso =
          &SceneUi::Label("textoProgresso", cell, {0, 0, kProgressWidth, kCellHeight}, "0/0", 30);
      // The manager binds the claim when it starts.
      engine::Button& claim = SceneUi::PhraseButton("botaoResgatar", cell,
                                                    {kProgressWidth, 8, kClaimWidth, kCellHeight - 16}, "RESGATAR", {});
      // Starts out locked, so nothing can be claimed before the button is enabled through the
      // field below.
      claim.interactable = false;
      // The default caption size of 30 is reduced to 24 for a button only 150 wide.
      if (auto* caption = claim.FindBelow<engine::Text>()) caption->fontSize = kClaimFontSize;
      conquista.botaoResgatar = claim;
    }
    y += kRowHeight;
  }
}
