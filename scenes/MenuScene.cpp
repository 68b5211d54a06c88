#include "scenes/MenuScene.h"

#include <optional>
#include <string>

#include "appearance/MenuAudioManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "kit/DRV_SceneManager.h"
#include "racing/MudarNomeMenuInicial.h"
#include "racing/TrackCatalogue.h"
#include "racing/navegacaoMenu.h"
#include "scenes/CloudSaveBuilder.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/menu/AccountPanel.h"
#include "scenes/menu/AchievementsPanel.h"
#include "scenes/menu/CustomizationPanel.h"
#include "scenes/menu/GaragePanel.h"
#include "scenes/menu/LeaderboardPanel.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/MonetizationPanel.h"
#include "scenes/menu/NavigationBar.h"
#include "scenes/menu/PaintPanel.h"
#include "scenes/menu/RecordsPanel.h"
#include "scenes/menu/SettingsPanel.h"
#include "scenes/menu/TrackMenuPanel.h"
#include "scenes/menu/WheelPanel.h"

void MenuScene::Build() {
  // A damaged track catalogue leaves the track menu and the record boards
  // empty (the catalogue logs why); the garage still works.
  const std::optional<TrackCatalogue> tracks = TrackCatalogue::LoadDefault();

  DRV_SceneManager::Instance().StartScene();
  engine::SceneObject::Create("MenuAudioManager").Add<MenuAudioManager>();  // the garage car stays quiet
  MenuContext context;
  context.loader = &LoadingScreenBuilder::Build(false);
  engine::Canvas& canvas = engine::Canvas::Create("canvasMenu");
  context.canvasMenu = &canvas.transform();
  context.navegacao = &engine::SceneObject::Create("navegacaoMenu").Add<navegacaoMenu>();
  context.navegacao->canvasMenu = &canvas.sceneObject();
  context.titulo = &engine::SceneObject::Create("MudarNomeMenuInicial").Add<MudarNomeMenuInicial>();
  context.tracks = tracks ? &*tracks : nullptr;

  // In drawing order: the title bar under everything, the panels, then the
  // section buttons, which need every panel.
  NavigationBar::BuildTitleBar(context);
  GaragePanel::Build(context);
  CustomizationPanel::Build(context);
  PaintPanel::Build(context);
  WheelPanel::Build(context);
  LeaderboardPanel::Build(context);
  TrackMenuPanel::Build(context);
  RecordsPanel::Build(context);
  AchievementsPanel::Build(context);
  SettingsPanel::Build(context);
  AccountPanel::Build(context);
  NavigationBar::BuildSectionButtons(context);
  GaragePanel::BindSectionButtons(context);
  MonetizationPanel::Build(context);
  // After the shops and the account screen: the cloud save takes its wheel
  // entries from the shops and sits on the account manager's object.
  CloudSaveBuilder::Build(AccountPanel::Manager(context), context.tracks);
  CloudSaveBuilder::BuildMigration();
}
