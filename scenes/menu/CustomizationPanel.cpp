/*
 * Builds the customization screen from one table, where each row gives a category button and the
 * full-size panel behind it. The row's index ties the two together: a click passes it to
 * btnPersonalizacao, and the screen's button and panel lists are both filled in table order, so
 * entry i of one belongs to entry i of the other. Category panels start hidden, and each has its
 * own button to close it.
 */
#include "scenes/menu/CustomizationPanel.h"

#include <array>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "racing/MudarNomeMenuInicial.h"
#include "racing/PesonalizacaoScene.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"
#include "scenes/menu/WorkshopPanel.h"

namespace {

struct Category {
  const char* button;
  const char* panel;
  const char* caption;
  void (MudarNomeMenuInicial::*title)();
};

constexpr std::array<Category, 2> kCategories{{
    {"btnMecanica", "pnlMecanica", "MECÂNICA", &MudarNomeMenuInicial::btnPersonalizaçãoMec},
    {"btnEstetica", "pnlEstetica", "ESTÉTICA", &MudarNomeMenuInicial::btnPersonalizaçãoEste},
}};
constexpr float kCategoryWidth = 360;
constexpr float kCategoryHeight = 90;

}  // namespace

void CustomizationPanel::Build(MenuContext& context) {
  engine::SceneObject& panel = SectionPanel::Make(context, "pnlPersonalizacao");
  PesonalizacaoScene& screen = panel.Add<PesonalizacaoScene>();
  const engine::Rect area = MenuContext::kPanelArea;
  // The buttons first, so an open category panel is drawn over them.
  float x = 20;
  // The buttons land at x 20 and 400, since each step adds 360 + 20; the second ends at 760 of the
  // area's 1580.
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const Category& c = kCategories[i];
    engine::Button& button =
        SceneUi::PhraseButton(c.button, panel.transform(), {x, 20, kCategoryWidth, kCategoryHeight}, c.caption,
                            SceneUi::Bind(screen, &PesonalizacaoScene::btnPersonalizacao, static_cast<int>(i)));
    button.onClick.Bind(SceneUi::Bind(*context.titulo, c.title));
    screen.btnTipoPersonalizacao.emplace_back(&button.sceneObject());
    x += kCategoryWidth + 20;
  }
  for (const Category& c : kCategories) {
    engine::SceneObject& categoryPanel =
        SceneUi::Panel(c.panel, panel.transform(), {0, 0, area.width, area.height}).sceneObject();
    SectionPanel::AddCloseButton(categoryPanel, "btnVoltar",
                                 SceneUi::Bind(categoryPanel, &engine::SceneObject::setActive, false));
    // Only the mechanics panel is filled here. PaintPanel looks pnlEstetica up by name, so that
    // name must stay the same in both places.
    if (std::string_view(c.panel) == "pnlMecanica") WorkshopPanel::Build(context, categoryPanel);
    categoryPanel.setActive(false);
    screen.painelPersonalizacao.emplace_back(&categoryPanel);
  }
}
