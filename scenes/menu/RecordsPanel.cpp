/*
 * Builds one hidden board for each catalogue track and hands its time cells to a single
 * BestLapManager. Build makes the section panel and the manager first, then loops over the tracks,
 * and BuildRecordPanels fills a board whose track has a slot in the manager's Map. Inside a board,
 * the panels and the buttons are made in two passes that skip the same layouts, since each button
 * binds to all of the board's panels. Cells are appended in build order, so the order of the loops
 * is part of the contract with the manager.
 */
#include "scenes/menu/RecordsPanel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "racing/BestLapManager.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"
#include "racing/navegacaoMenu.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

// The track tabs under the title, and the board below them.
constexpr float kTabWidth = 180;
constexpr float kTabHeight = 70;
constexpr float kTabGap = 12;
constexpr float kTabY = 110;
// Measured from the top of the section panel: 110 + 70 + 20 puts the boards at 200, clear of the
// tabs.
constexpr float kBoardY = kTabY + kTabHeight + 20;

// Inside a board: the panel buttons on top, the shown panel under them.
constexpr float kPanelButtonWidth = 240;
constexpr float kPanelButtonHeight = 60;
constexpr float kPanelButtonGap = 10;
constexpr float kPanelButtonY = 20;
// Measured from the top of the board, not the section panel: 20 + 60 + 20 = 100.
constexpr float kRecordPanelY = kPanelButtonY + kPanelButtonHeight + 20;
// Inside a record panel: a title, then a row per class.
constexpr float kRowsY = 90;
constexpr float kRowHeight = 90;
constexpr float kClassX = 60;
constexpr float kClassWidth = 300;
// Minutes start at 60 + 300 = 360 and end at 520, where the seconds cell begins. Minutes are
// right-aligned and seconds left-aligned, so the two texts meet at 520 and read as one time.
constexpr float kMinutesX = kClassX + kClassWidth;
constexpr float kMinutesWidth = 160;
constexpr float kSecondsWidth = 300;
constexpr int kCellFontSize = 48;

// One record panel: what its button and panel are called, what it shows and
// the record boards' operation its button calls (none for the panel filled
// at start).
struct RecordPanel {
  const char* button;
  const char* panel;
  const char* letter;     // the layout's letter
  const char* direction;  // the direction, a phrase
  // Null means the button only switches panels; the button code tests for it before binding.
  void (BestLapManager::*open)();
};

// Indexed by the same panel number that goes to PanelPair, so the order here must follow that
// numbering. A missing row would still compile and leave null names at the end of the array.
constexpr std::array<RecordPanel, BestLapManager::kPanelCount> kRecordPanels{{
    {"TraçadoAPainelOriginal", "pnlTracadoAOriginal", "A", "Original", nullptr},
    {"TraçadoAPainelInverso", "pnlTracadoAInverso", "A", "Invertido", &BestLapManager::TracadoAPainelInverso},
    {"TraçadoBPainelOriginal", "pnlTracadoBOriginal", "B", "Original", &BestLapManager::TracadoBPainelOriginal},
    {"TraçadoBPainelInverso", "pnlTracadoBInverso", "B", "Invertido", &BestLapManager::TracadoBPainelInverso},
    {"TraçadoCPainelOriginal", "pnlTracadoCOriginal", "C", "Original", &BestLapManager::TracadoCPainelOriginal},
    {"TraçadoCPainelInverso", "pnlTracadoCInverso", "C", "Invertido", &BestLapManager::TracadoCPainelInverso},
}};

// The record panels of one track's board, with their cells in `cells`
// (panel × 5 + class index) and the buttons that show them.
void BuildRecordPanels(engine::SceneObject& board, const engine::Rect& boardRect, BestLapManager& manager,
                       const TrackEntry& track, BestLapBluePrint& cells) {
  // Holds just the panels this track has, so its positions are packed and can differ from the
  // panel number p.
  std::vector<engine::SceneObject*> panels;
  for (int p = 0; p < BestLapManager::kPanelCount; ++p) {
    // A track without this layout and direction gets neither panel nor cells. The button loop
    // below repeats the same test and must stay in step with it.
    if (!BestLapManager::PanelPair(p, track.key)) continue;
    const RecordPanel& setup = kRecordPanels[static_cast<std::size_t>(p)];
    engine::SceneObject& panel =
        SceneUi::Group(setup.panel, board.transform(),
                       {20, kRecordPanelY, boardRect.width - 40, boardRect.height - kRecordPanelY - 20});
    // The direction is passed as the phrase, while the track name and layout letter go in a
    // separate argument.
    SceneUi::PhraseLabel("nomeTracado", panel.transform(), {kClassX, 10, 800, 60}, setup.direction, 36,
                         engine::TextAnchor::MiddleLeft, {}, track.sceneName + " " + setup.letter + " ");
    for (std::size_t c = 0; c < RaceIds::kClassLetters.size(); ++c) {
      const std::string letter(RaceIds::kClassLetters[c]);
      // The third class (c = 2) sits at 90 + 2 × 90 = 270 inside the record panel.
      const float y = kRowsY + static_cast<float>(c) * kRowHeight;
      engine::Transform& row =
          SceneUi::Group("Classe" + letter, panel.transform(), {0, y, boardRect.width - 40, kRowHeight}).transform();
      SceneUi::PhraseLabel("nomeClasse", row, {kClassX, 0, kClassWidth, kRowHeight}, "CLASSE", 36,
                           engine::TextAnchor::MiddleLeft, " " + letter);
      // Minutes and seconds are appended in the same step, so both cells of a class share one
      // index in their two lists. The dash and the text of the seconds cell stand until a time is
      // written.
      cells.BestMinutosTxt.emplace_back(&SceneUi::Label("BestMinutosTxt", row,
                                                        {kMinutesX, 0, kMinutesWidth, kRowHeight}, "-", kCellFontSize,
                                                        engine::TextAnchor::MiddleRight));
      cells.BestSegundosTxt.emplace_back(&SceneUi::Label("BestSegundosTxt", row,
                                                         {kMinutesX + kMinutesWidth, 0, kSecondsWidth, kRowHeight},
                                                         ":--. ---", kCellFontSize, engine::TextAnchor::MiddleLeft));
    }
    // Panel 0 alone starts visible; the others wait for their button.
    panel.setActive(p == 0);
    panels.push_back(&panel);
  }
  // The buttons, once every panel exists: each shows its own panel only.
  float x = 20;
  // Position in `panels` of the current button's own panel. It advances only for layouts that were
  // built: if panel 1 were skipped, panel 2 would have shown = 1.
  std::size_t shown = 0;
  for (int p = 0; p < BestLapManager::kPanelCount; ++p) {
    if (!BestLapManager::PanelPair(p, track.key)) continue;
    const RecordPanel& setup = kRecordPanels[static_cast<std::size_t>(p)];
    // An empty std::function replaces a null operation, so no call through a null member pointer
    // is ever bound.
    engine::Button& button =
        SceneUi::PhraseButton(setup.button, board.transform(), {x, kPanelButtonY, kPanelButtonWidth, kPanelButtonHeight},
                              setup.direction, setup.open ? SceneUi::Bind(manager, setup.open) : std::function<void()>{},
                              {}, std::string(setup.letter) + " ");
    // Each button gets one setActive listener per panel, with the flag fixed now: on a board with
    // six panels, five listeners hide and one shows. No record of the currently open panel is
    // needed.
    for (std::size_t other = 0; other < panels.size(); ++other) {
      button.onClick.Bind(SceneUi::Bind(*panels[other], &engine::SceneObject::setActive, other == shown));
    }
    // Buttons step by 240 + 10, giving x = 20, 270, 520 and so on; skipped layouts leave no gap.
    x += kPanelButtonWidth + kPanelButtonGap;
    ++shown;
  }
}

}  // namespace

void RecordsPanel::Build(MenuContext& context) {
  navegacaoMenu& nav = *context.navegacao;
  engine::SceneObject& panel = SectionPanel::Make(context, "painelPlacares");
  nav.painelPlacares = panel;
  SceneUi::PhraseLabel("nomePlacares", panel.transform(), {20, 10, 800, 80}, "PLACARES", 44, engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharPlacares",
                               SceneUi::Bind(nav, &navegacaoMenu::abrirPainelPlacares, true));

  // Without a catalogue the screen keeps its title and close button but gets no tabs, boards or
  // manager.
  if (context.tracks == nullptr) return;
  // Made before the loop because the buttons of every board bind to this one instance.
  BestLapManager& manager = engine::SceneObject::Create("BestLapManager").Add<BestLapManager>();
  const engine::Rect area = MenuContext::kPanelArea;
  // Leaves a margin of 20 at the left, right and bottom of the panel area. All boards share this
  // rectangle, which is why they start hidden.
  const engine::Rect boardRect{20, kBoardY, area.width - 40, area.height - kBoardY - 20};
  float x = 20;
  for (const TrackEntry& track : context.tracks->tracks()) {
    engine::SceneObject& board = SceneUi::Panel("PnlBestLaps_" + track.key, panel.transform(), boardRect).sceneObject();
    // A negative index means the manager has no slot for this track. The track still gets a tab
    // and an empty board, so PnlBestLapsMaps keeps one entry per catalogue track, in catalogue
    // order.
    const int index = BestLapManager::MapIndex(track.key);
    if (index >= 0) {
      // Map is indexed without being grown here, so it must already hold this slot once the
      // component has been added.
      BuildRecordPanels(board, boardRect, manager, track, manager.Map[static_cast<std::size_t>(index)]);
    }
    board.setActive(false);
    nav.PnlBestLapsMaps.emplace_back(&board);
    // The menu's fecharPnlLeaderboardMaps is bound first and the show of this track's board is
    // added after it, so that the board's own listener has the last word on whether it is visible.
    engine::Button& tab =
        SceneUi::MakeButton("btnPlacar_" + track.key, panel.transform(), {x, kTabY, kTabWidth, kTabHeight},
                            track.sceneName, SceneUi::Bind(nav, &navegacaoMenu::fecharPnlLeaderboardMaps));
    tab.onClick.Bind(SceneUi::Bind(board, &engine::SceneObject::setActive, true));
    // Tabs step by 180 + 12: x = 20, 212, 404 and so on.
    x += kTabWidth + kTabGap;
  }
}
