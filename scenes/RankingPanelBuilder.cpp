/*
 * Fills a given panel with the ranking's tabs, toggle, list and login notice, and shares them out
 * between three owners. RankingUI gets the tabs and the toggle, RankingTimeUI gets its button and
 * caption, and the manager gets the list's parent, row maker, scrollbar and notice. Rows are not
 * made here: Row is handed over as a function that adds one row each time it is called.
 */
#include "scenes/RankingPanelBuilder.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiRect.h"
#include "online/NuvemManager.h"
#include "online/RankingTimeUI.h"
#include "online/RankingUI.h"
#include "scenes/SceneUi.h"

namespace {

constexpr float kRowHeight = 48;

// One row of the list: place, name and time, named as the labels they are.
engine::SceneObject& Row(engine::Transform& parent) {
  // A row's place comes from the number of live rows above it. Rows marked for destruction can
  // still be among the children, and counting them would push a reloaded list down. With ten
  // marked rows and two new ones, the next row goes to y 2 × 48 = 96.
  int shown = 0;
  for (const engine::Transform* child : parent.children()) shown += child->sceneObject().markedForDestroy() ? 0 : 1;
  const float y = static_cast<float>(shown) * kRowHeight;
  engine::SceneObject& row = SceneUi::Group("rowPrefab(Clone)", parent, {0, y, 1300, kRowHeight});
  SceneUi::Label("posicaoTxt", row.transform(), {0, 0, 150, kRowHeight}, "", 28);
  SceneUi::Label("nomeTxt", row.transform(), {160, 0, 800, kRowHeight}, "", 28, engine::TextAnchor::MiddleLeft);
  SceneUi::Label("tempoTxt", row.transform(), {980, 0, 300, kRowHeight}, "", 28);
  return row;
}

}  // namespace

RankingUI& RankingPanelBuilder::Fill(engine::SceneObject& panel, NuvemManager& manager) {
  engine::Transform& root = panel.transform();
  // The tabs sit on the panel, so showing it loads the overall board.
  RankingUI& ranking = panel.Add<RankingUI>();
  // The three arrays run in parallel: entry i gives a tab's name, caption and field. A new tab
  // needs an entry in each, and the loop's count of 6 raised.
  const char* tabs[] = {"btnGeral", "btnClasseD", "btnClasseC", "btnClasseB", "btnClasseA", "btnClasseS"};
  const char* captions[] = {"GERAL", "D", "C", "B", "A", "S"};
  engine::Ref<engine::Button>* fields[] = {&ranking.btnGeral,   &ranking.btnClasseD, &ranking.btnClasseC,
                                           &ranking.btnClasseB, &ranking.btnClasseA, &ranking.btnClasseS};
  // Tabs are 160 wide and 170 apart, so the last starts at x 870 and ends at 1030, before the
  // toggle at 1060. Their click handler does nothing; RankingUI receives the buttons themselves.
  for (int i = 0; i < 6; ++i) {
    *fields[i] =
        &SceneUi::MakeButton(tabs[i], root, {20.0F + static_cast<float>(i) * 170, 100, 160, 70}, captions[i], [] {});
  }

  RankingTimeUI& toggle = SceneUi::Group("RankingTimeUI", root, {1060, 100, 500, 70}).Add<RankingTimeUI>();
  engine::Button& top = SceneUi::MakeButton("btnTop10", root, {1060, 100, 500, 70}, "",
                                            SceneUi::Bind(toggle, &RankingTimeUI::btnLeaderboard));
  toggle.btnTop10 = top;
  // Relies on SceneUi::MakeButton naming the caption's object "Text". The result of FindChild is
  // used unchecked, so renaming that child there breaks this line.
  toggle.btnTopTxt = top.sceneObject().transform().FindChild("Text")->sceneObject().Find<engine::Text>();
  ranking.rankingTimeUI = toggle;

  engine::SceneObject& rows = SceneUi::Group("rowsParent", root, {20, 190, 1300, 680});
  manager.rowsParent = rows;
  manager.rowPrefab = Row;
  engine::Image& track = SceneUi::Panel("verticalScrollbar", root, {1340, 190, 30, 680}, SceneUi::kButtonColor);
  engine::Scrollbar& bar = track.sceneObject().Add<engine::Scrollbar>();
  bar.setDirection(engine::SlideDirection::BottomToTop);
  // With the direction bottom to top, 1 is the upper end, so the list starts at its first row.
  bar.SetValueQuietly(1.0F);
  manager.verticalScrollbar = bar;

  // Has the same rectangle as the list, so it fills the list's place when it is shown.
  engine::SceneObject& notice = SceneUi::Panel("panelLoginAviso", root, {20, 190, 1300, 680}).sceneObject();
  SceneUi::Label("avisoTxt", notice.transform(), {20, 20, 1260, 640}, "Entre na sua conta para ver o ranking.", 36);
  manager.panelLoginAviso = notice;
  notice.setActive(false);
  return ranking;
}
