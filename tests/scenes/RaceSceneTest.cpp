/*
 * Builds the real race scenes and plays them through their own parts: buttons are clicked by name,
 * and the car is set down on the line and the checkpoints so that the trigger volumes report it.
 * Load takes the menu's place and stores the choice of track, start and layout that the scene
 * reads. From there LapTimeManager leads from the lap chooser through the laps to the results. The
 * tests compare its state with the preferences, the recorded leaderboard calls and the scene open
 * at the end; the last one logs a player in for the ranking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appearance/AtivarContornoBtns.h"
#include "content/CircuitCatalogue.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ScopedService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Spawner.h"
#include "kit/DRV_WheelCollider.h"
#include "online/NuvemManager.h"
#include "online/RankingUI.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "racing/ControleSpaw.h"
#include "racing/LapTimeManager.h"
#include "racing/RaceIds.h"
#include "racing/VibrationManager.h"
#include "racing/ZebraSFXManager.h"
#include "scenes/RaceScene.h"
#include "services/BackendClient.h"
#include "services/DataDir.h"
#include "services/Localization.h"
#include "sim/TrackGeometry.h"
#include "tests/racing/RaceRunState.h"
#include "tests/racing/RecordingRacingOnline.h"

namespace {

// The game's build list with empty boot and menu scenes and the real race
// scenes, on a manual clock with an in-memory preference store.
class RaceSceneTest : public ::testing::Test {
 protected:
  RaceSceneTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    ResetRaceRunState();
    auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
    localization->SetLanguage("en");
    services::Localization::SetInstance(std::move(localization));
    std::vector<engine::SceneDefinition> scenes(2);
    scenes[0] = {"Boot", [] {}};
    scenes[1] = {"Menu", [] { engine::SceneObject::Create("menuRoot"); }};
    // The race scenes keep the build indices the game gives them, and the list grows to fit, so
    // they may arrive in any order.
    for (const RaceSceneEntry& race : RaceScene::List()) {
      if (scenes.size() <= static_cast<std::size_t>(race.buildIndex)) scenes.resize(race.buildIndex + 1);
      // The key is copied into the lambda: the build function runs long after this loop, when the
      // entry it came from is gone.
      scenes[race.buildIndex] = {race.sceneName, [key = race.trackKey] { BuildRaceScene(key); }};
    }
    engine.SetBuildList(std::move(scenes));
    // Chooses the first car, since no garage has run to store a selection.
    engine.prefs().SetInt(SaveKeys::kSelectedIndexCar, 0);
  }
  ~RaceSceneTest() override { services::Localization::SetInstance(nullptr); }

  // Loads the race scene of a track with a choice made in the menu.
  LapTimeManager& Load(const RaceSceneEntry& race, RacePair pair) {
    // The whole choice has to be stored before the switch, because the scene picks its layout,
    // grid and boards from it. The returned reference belongs to the loaded scene, so another Load
    // ends its use.
    PassarValorCenas::NameMapa = race.trackKey;
    PassarValorCenas::classeCarro = "B";
    engine.prefs().SetInt(SaveKeys::kIdSpaw, pair.idSpaw);
    engine.prefs().SetInt(SaveKeys::kIdTracado, pair.idTracado);
    engine.SwitchSceneNow(race.buildIndex);
    engine.RunFrames(1);
    LapTimeManager* lap = engine.FindInScene<LapTimeManager>();
    EXPECT_NE(lap, nullptr) << race.trackKey;
    return *lap;
  }

  static const RaceSceneEntry& Race(const std::string& key) {
    // Static, so the list is built once and a returned entry stays valid after the call and across
    // scene changes.
    static const std::vector<RaceSceneEntry> races = RaceScene::List();
    for (const RaceSceneEntry& race : races) {
      if (race.trackKey == key) return race;
    }
    throw std::runtime_error("no race scene for " + key);
  }

  // Puts the car on a point of the road and lets the physics see it there.
  void MoveCarTo(DRV_CarControllerV3& car, TrackVec at) {
    // Track points are flat, so x and z change and the car keeps its height. The car is set down
    // and not driven, so it touches nothing on the way: a checkpoint counts only if the test puts
    // the car on it.
    car.transform().setPosition({static_cast<float>(at.x), car.transform().position().y, static_cast<float>(at.z)});
    engine.RunFrames(3);
  }

  engine::Engine engine;
};

TEST_F(RaceSceneTest, EveryTrackHasARaceSceneAfterTheMenu) {
  const std::vector<RaceSceneEntry> races = RaceScene::List();
  ASSERT_EQ(races.size(), RaceIds::kTrackKeys.size());
  for (const RaceSceneEntry& race : races) {
    EXPECT_GE(race.buildIndex, 2);
    EXPECT_LE(race.buildIndex, 9);
    // The lookup goes by name, so two race scenes with the same name would fail for one of them.
    EXPECT_EQ(engine.BuildIndexOf(race.sceneName), race.buildIndex);
  }
}

// Every track, in every drivable start and layout: the chosen layout and grid
// are on, the car stands on that grid, held until the laps are chosen.
TEST_F(RaceSceneTest, EveryChoiceSwitchesOnItsLayoutAndGrid) {
  // Cleared here so that the scan at the end sees only what these loads logged. One error line
  // fails the test, even if every object is in its place.
  engine::Log::Clear();
  for (const RaceSceneEntry& race : RaceScene::List()) {
    for (const RacePair pair : RaceIds::Pairs(race.trackKey)) {
      SCOPED_TRACE(race.trackKey + " start " + std::to_string(pair.idSpaw) + " layout " +
                   std::to_string(pair.idTracado));
      LapTimeManager& lap = Load(race, pair);
      EXPECT_EQ(lap.sceneObject().name(), "linhaChegada");
      const ControleSpaw* controle = engine.FindInScene<ControleSpaw>();
      ASSERT_NE(controle, nullptr);
      // Gathered into an array so that slot i stands for the layout numbered i + 1.
      const engine::SceneObject* tracados[] = {controle->TracadoA.get(), controle->TracadoB.get(),
                                               controle->TracadoC.get()};
      for (int i = 0; i < 3; ++i) {
        if (RaceIds::LayoutCount(race.trackKey) == 1) {
          // The single layout is the circuit's shared road, always on.
          EXPECT_EQ(tracados[i] != nullptr, i == 0);
          if (tracados[i] != nullptr) {
            EXPECT_TRUE(tracados[i]->isActiveInTree());
          }
        } else {
          ASSERT_NE(tracados[i], nullptr);
          // Exactly one of the three may be on: with idTracado 2 it is slot 1, TracadoB.
          EXPECT_EQ(tracados[i]->isActiveInTree(), pair.idTracado == i + 1) << "Tracado"
                                                                            << "ABC"[i];
        }
      }
      const engine::SceneObject* spawners[] = {controle->Spawner1.get(), controle->Spawner2.get(),
                                               controle->Spawner3.get()};
      // Starts 1 and 2 have grids of their own and every other number goes to Spawner3, so the
      // choice {3, 3} stands on the third grid.
      const int chosen = pair.idSpaw == 1 || pair.idSpaw == 2 ? pair.idSpaw : 3;
      for (int i = 0; i < 3; ++i) {
        ASSERT_NE(spawners[i], nullptr);
        EXPECT_EQ(spawners[i]->isActiveInTree(), chosen == i + 1) << "Spawner" << i + 1;
      }
      const std::vector<DRV_CarControllerV3*> cars = engine.FindAllInScene<DRV_CarControllerV3>();
      ASSERT_EQ(cars.size(), 1U);
      // Only the ground position is compared. The height is left out, and half a unit of play
      // allows for the frame that has already run.
      const engine::Vector3 grid = spawners[chosen - 1]->transform().position();
      const engine::Vector3 at = cars[0]->transform().position();
      EXPECT_NEAR(at.x, grid.x, 0.5F);
      EXPECT_NEAR(at.z, grid.z, 0.5F);
      EXPECT_FALSE(cars[0]->canControl);
      EXPECT_EQ(lap.carController.get(), cars[0]);
      const DRV_Camera* camera = engine.FindInScene<DRV_Camera>();
      ASSERT_NE(camera, nullptr);
      EXPECT_EQ(camera->target(), &cars[0]->sceneObject());
    }
  }
  for (const engine::LogLine& line : engine::Log::Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
  }
}

TEST_F(RaceSceneTest, EveryRaceHasTheCurbAndHapticsManagersAndTheLayoutEditor) {
  for (const RaceSceneEntry& race : RaceScene::List()) {
    SCOPED_TRACE(race.trackKey);
    (void)Load(race, RaceIds::Pairs(race.trackKey).front());
    // The static Instance must be the manager found in this scene. One left over from the track
    // loaded before would fail the comparison.
    const ZebraSFXManager* zebra = ZebraSFXManager::Instance.get();
    ASSERT_NE(zebra, nullptr);
    EXPECT_EQ(engine.FindInScene<ZebraSFXManager>(), zebra);
    EXPECT_NE(zebra->zebraClip.get(), nullptr);
    EXPECT_EQ(zebra->pool.size(), 6U);
    EXPECT_EQ(engine.FindInScene<VibrationManager>(), VibrationManager::Instance.get());
    // Passing true finds the layout editor even while it is hidden.
    const AtivarContornoBtns* editor = engine.FindInScene<AtivarContornoBtns>(true);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->MoveUi.size(), 12U);
    EXPECT_EQ(editor->imgContornoBtns.size(), 12U);
  }
}

TEST_F(RaceSceneTest, ScreensAreWiredByNameAndFitTheCanvas) {
  LapTimeManager& lap = Load(Race("barueri"), {1, 1});
  const std::pair<engine::Ref<engine::Text>, const char*> texts[] = {
      {lap.segundosTxt, "segundosTxt"},
      {lap.minutosTxt, "minutosTxt"},
      {lap.bestSegundosTxt, "bestSegundosTxt"},
      {lap.bestMinutosTxt, "bestMinutosTxt"},
      {lap.bestSegundosFinalTxt, "bestSegundosFinalTxt"},
      {lap.bestMinutosFinalTxt, "bestMinutosFinalTxt"},
      {lap.lastSegundosTxt, "lastSegundosTxt"},
      {lap.lastMinutosTxt, "lastMinutosTxt"},
      {lap.voltaAtualTxt, "voltaAtualTxt"},
      {lap.voltaTotalTxt, "voltaTotalTxt"},
      {lap.qntVoltasTxt, "qntVoltasTxt"},
      {lap.qtdDinheiroTxt, "qtdDinheiroTxt"},
  };
  for (const auto& [text, name] : texts) {
    // An empty reference ends the test here, before the next line goes through it.
    ASSERT_TRUE(text) << name;
    EXPECT_EQ(text.get()->sceneObject().name(), name);
  }
  const std::pair<engine::Ref<engine::SceneObject>, const char*> objects[] = {
      {lap.painelInicial, "painelInicial"},
      {lap.painelFinal, "painelFinal"},
      {lap.painelVoltaInvalida, "painelVoltaInvalida"},
      {lap.hudCanvas, "hudCanvas"},
      {lap.cameraDestroy, "cameraDestroy"},
  };
  for (const auto& [object, name] : objects) {
    ASSERT_TRUE(object) << name;
    EXPECT_EQ(object.get()->name(), name);
  }
  ASSERT_TRUE(lap.largada);
  EXPECT_EQ(lap.largada.get()->sceneObject().name(), "largada");
  EXPECT_TRUE(lap.largada.get()->enabled());

  // Before the race: the chooser, no HUD, no results.
  EXPECT_TRUE(lap.painelInicial.get()->isActiveInTree());
  EXPECT_FALSE(lap.hudCanvas.get()->isActiveSelf());
  EXPECT_FALSE(lap.painelFinal.get()->isActiveSelf());
  // Three laps are the value the chooser starts with; the races below count down from it.
  EXPECT_EQ(lap.qntVoltasTxt.get()->text, "3 laps");

  // Passing true measures the hidden screens as well, such as the results panel, which would
  // otherwise go unchecked until a race is over.
  for (const engine::UiRect* rect : engine.FindAllInScene<engine::UiRect>(true)) {
    const engine::Rect r = rect->canvasRect();
    EXPECT_GE(r.x, 0) << rect->sceneObject().name();
    EXPECT_GE(r.y, 0) << rect->sceneObject().name();
    EXPECT_LE(r.x + r.width, engine::Canvas::kWidth) << rect->sceneObject().name();
    EXPECT_LE(r.y + r.height, engine::Canvas::kHeight) << rect->sceneObject().name();
  }
}

// A whole race through the scene's own controls and trigger volumes: the
// chooser's buttons, the line, the chosen layout's checkpoint, the results
// panel and its way back to the menu.
TEST_F(RaceSceneTest, ARaceFromTheChooserToTheMenu) {
  auto online = std::make_shared<RecordingRacingOnline>();
  engine::ScopedService<RacingOnline> onlineInPlace(engine, online);
  // Starting from 0, the amount read at the end is the prize alone.
  engine.prefs().SetInt(SaveKeys::kQtdDinheiro, 0);
  // Layout C is chosen so that its checkpoint can be told apart from that of layout A, which must
  // be missing from this scene.
  LapTimeManager& lap = Load(Race("mogiGuacu"), {3, 3});
  // An ASSERT inside a lambda returns from the lambda only, so a failed click is reported but the
  // test itself goes on.
  auto click = [](const char* name) {
    engine::SceneObject* object = engine::SceneObject::FindNamed(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->Find<engine::Button>()->Click()) << name;
  };
  // One press takes the three laps down to two.
  click("btnDiminuirVolta");
  click("btnConfirmarVolta");
  EXPECT_EQ(lap.qntVoltas, 2);
  EXPECT_TRUE(lap.hudCanvas.get()->isActiveSelf());
  DRV_CarControllerV3& car = *lap.carController.get();
  EXPECT_TRUE(car.canControl);

  const auto geometry = CircuitCatalogue::LoadGeometry("mogiGuacu");
  ASSERT_TRUE(geometry.ok());
  const auto layoutC = geometry.value->findLayout("C");
  ASSERT_TRUE(layoutC.has_value());
  const TrackVec line = geometry.value->line().center;
  const TrackVec checkpoint = geometry.value->layout(*layoutC).checkpoint.center;
  const TrackVec checkpointA = geometry.value->layout(0).checkpoint.center;

  MoveCarTo(car, line);
  // The first time over the line only starts the clock; no lap is finished by it.
  EXPECT_TRUE(lap.startTime);
  MoveCarTo(car, checkpointA);  // layout A is off: its checkpoint is not there
  EXPECT_FALSE(car.isCollisionMiddle);
  MoveCarTo(car, line);
  // Back on the line without the checkpoint, the car is still in lap 1: a crossing ends a lap only
  // after the chosen layout's checkpoint has set isCollisionMiddle.
  EXPECT_EQ(lap.voltaAtual, 1);
  // Two rounds of checkpoint and then line make the two laps chosen, and the last crossing ends
  // the race.
  for (int i = 0; i < 2; ++i) {
    MoveCarTo(car, checkpoint);
    EXPECT_TRUE(car.isCollisionMiddle);
    MoveCarTo(car, line);
  }
  EXPECT_TRUE(lap.finishedRace);
  EXPECT_TRUE(lap.painelFinal.get()->isActiveInTree());
  EXPECT_EQ(engine.prefs().GetInt(SaveKeys::kQtdDinheiro), 1000);
  EXPECT_EQ(lap.qtdDinheiroTxt.get()->text, "+$1000");
  // The key is put together from the track, class B as set by Load, and the two 3s of the pair.
  EXPECT_TRUE(engine.prefs().HasKey("BestTimeSegundosmogiGuacuB33"));
  // A finished race sends two times: first to the board of the layout and direction, then to the
  // same name with the car's class added.
  ASSERT_EQ(online->boards.size(), 2U);
  EXPECT_EQ(online->boards[0].first, "mogiGuacuCOriginal");
  EXPECT_EQ(online->boards[1].first, "mogiGuacuCOriginalClasseB");
  // The scene's achievement manager took the task (start 3 counts as direction 1).
  EXPECT_EQ(engine.prefs().GetInt("Tarefa_mogiGuacu_B_3_1"), 1);

  click("btnVoltarMenu");
  // The way back takes more than one frame. Thirty leave room for it, and the scene is looked at
  // only afterwards.
  engine.RunFrames(30);
  EXPECT_EQ(engine.currentScene().buildIndex, 1);
  EXPECT_NE(engine::SceneObject::FindNamed("menuRoot"), nullptr);
}

// The results panel's second way out: the same race again, from its lap
// chooser, through the loading screen.
TEST_F(RaceSceneTest, TheResultsPanelRestartsTheSameRace) {
  const RaceSceneEntry& race = Race("mogiGuacu");
  LapTimeManager& lap = Load(race, {3, 3});
  // The id is kept as a number because the object goes with its scene. Comparing addresses would
  // prove little, since a new object may be given the old one's address.
  const int firstRun = lap.objectId();
  // Two presses take three laps down to one, so a single checkpoint and a single crossing finish
  // the race.
  for (const char* name : {"btnDiminuirVolta", "btnDiminuirVolta", "btnConfirmarVolta"}) {
    ASSERT_TRUE(engine::SceneObject::FindNamed(name)->Find<engine::Button>()->Click()) << name;
  }
  const auto geometry = CircuitCatalogue::LoadGeometry("mogiGuacu");
  ASSERT_TRUE(geometry.ok());
  DRV_CarControllerV3& car = *lap.carController.get();
  MoveCarTo(car, geometry.value->line().center);
  MoveCarTo(car, geometry.value->layout(*geometry.value->findLayout("C")).checkpoint.center);
  MoveCarTo(car, geometry.value->line().center);
  ASSERT_TRUE(lap.finishedRace);

  engine::SceneObject* restart = engine::SceneObject::FindNamed("btnReiniciarCorrida");
  ASSERT_NE(restart, nullptr);
  EXPECT_TRUE(restart->isActiveInTree()) << "beside the menu button on the results panel";
  ASSERT_TRUE(restart->Find<engine::Button>()->Click());
  // From here on lap and car belong to a scene that has been replaced and are not used again; race
  // stays valid, since it refers to the static list in Race.
  engine.RunFrames(30);
  EXPECT_EQ(engine.currentScene().buildIndex, race.buildIndex);
  LapTimeManager* again = engine.FindInScene<LapTimeManager>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->objectId(), firstRun) << "a fresh scene";
  EXPECT_FALSE(again->finishedRace);
  EXPECT_TRUE(again->painelInicial.get()->isActiveInTree()) << "the laps are chosen again";
}

}  // namespace

// The race's own ranking: hidden from a player who is not logged in, and once
// logged in a button away, with the boards of the layout and direction raced.
TEST_F(RaceSceneTest, TheRankingButtonShowsTheRacesBoardsToALoggedInPlayer) {
  // Hidden objects too, by name.
  const auto named = [this](const std::string& name) -> engine::SceneObject* {
    // Goes through rectangles, so it finds only objects of the user interface, takes the first
    // with the name, and gives null when there is none.
    for (engine::UiRect* rect : engine.FindAllInScene<engine::UiRect>(true)) {
      if (rect->sceneObject().name() == name) return &rect->sceneObject();
    }
    return nullptr;
  };
  // Track, start and layout decide the board, so its name is worked out from the same pair that is
  // loaded.
  const RacePair pair{1, 1};
  const std::string board = *RaceIds::LeaderboardBaseName("barueri", pair.idSpaw, pair.idTracado);
  Load(Race("barueri"), pair);
  engine::SceneObject* open = named("btnRankingMapa");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->isActiveSelf());

  services::BackendClient& client = services::BackendClient::Of(engine);
  // Registering also logs the player in, as the check below shows. The answer comes while frames
  // run, so loggedIn is asked only after two of them.
  client.Register("ana@example.com", "segredo1", "Ana", nullptr, nullptr);
  engine.RunFrames(2);
  ASSERT_TRUE(client.loggedIn());
  // A lap is sent as negative milliseconds: 83456 ms are 1 minute and 23.456 seconds, which the
  // row shows as 1:23.456. With the minus sign the faster lap is the greater number.
  client.SubmitStatistic(board, -83456, nullptr, nullptr);
  engine.RunFrames(2);

  // The race is loaded a second time to see how its scene starts for a logged-in player. The
  // objects found before belong to the old scene, so the button is looked up again.
  Load(Race("barueri"), pair);
  open = named("btnRankingMapa");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isActiveSelf());
  engine::SceneObject* panel = named("pnlRanking");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isActiveSelf());
  // The board is already set while the panel is still hidden, before the button is pressed.
  EXPECT_EQ(panel->Find<RankingUI>()->baseBoardName, board);

  ASSERT_TRUE(open->Find<engine::Button>()->Click());
  // The rows are filled from the backend's answer, so a few frames pass before they are counted.
  engine.RunFrames(3);
  EXPECT_TRUE(panel->isActiveInTree());
  NuvemManager* manager = engine.FindInScene<NuvemManager>();
  ASSERT_NE(manager, nullptr);
  const std::vector<engine::SceneObject*> rows = manager->Rows();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0]->transform().FindChild("nomeTxt")->sceneObject().Find<engine::Text>()->text, "Ana");
  EXPECT_EQ(rows[0]->transform().FindChild("tempoTxt")->sceneObject().Find<engine::Text>()->text, "1:23.456");

  // A class tab loads its own board, where Ana has no lap.
  ASSERT_TRUE(named("btnClasseS")->Find<engine::Button>()->Click());
  engine.RunFrames(3);
  EXPECT_TRUE(manager->Rows().empty());
  // The tab of the board on show cannot be pressed again, which also marks it as the current one.
  EXPECT_FALSE(named("btnClasseS")->Find<engine::Button>()->interactable);

  named("btnFecharRanking")->Find<engine::Button>()->Click();
  EXPECT_FALSE(panel->isActiveSelf());
}
