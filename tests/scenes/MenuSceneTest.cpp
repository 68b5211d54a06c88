// The main menu as the game builds it: every control named, placed on the
// canvas and bound; the dealership's start; the track menu's buttons storing
// the race choice of the pair table; the navigation.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "appearance/ApplyColor.h"
#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "appearance/RodaPersonalizadaBluePrint.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_ChangableWheels.h"
#include "kit/DRV_ChangableWheelsOriginal.h"
#include "kit/DRV_SceneManager.h"
#include "progress/PassarValorCenas.h"
#include "racing/MapSelection.h"
#include "racing/RaceIds.h"
#include "racing/navegacaoMenu.h"
#include "scenes/GameWiring.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneList.h"
#include "services/DataDir.h"
#include "services/Localization.h"
#include "tests/LiveRef.h"
#include "tests/racing/RaceRunState.h"

namespace {

// The path of an object from its root, for messages and lookups.
std::string PathOf(const engine::SceneObject& object) {
  // Each step up puts the parent's name in front, which gives canvasMenu/painelMapa/btnFecharMapa
  // for a button two levels down.
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

// Opens the real menu scene from the game's own build list, with preferences kept in memory and
// the texts in English. The constructor only prepares: a test calls OpenMenu itself, so that it
// can first store the preferences the scene is to find when it starts.
class MenuSceneTest : public ::testing::Test {
 protected:
  MenuSceneTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
    localization->SetLanguage("en");
    services::Localization::SetInstance(std::move(localization));
    // Static members such as PassarValorCenas::classeCarro outlast the engine of a single test, so
    // the run state is reset before a scene is built.
    ResetRaceRunState();
    engine.SetBuildList(SceneList::Build());
  }
  // The instance is shared by the whole program, so it is cleared for the next test. A
  // destructor's body runs before the members are destroyed, so the engine goes after the
  // localization.
  ~MenuSceneTest() override { services::Localization::SetInstance(nullptr); }

  // The switch itself is immediate. The frame after it lets the components start, and some of the
  // scene is only complete then, such as the claim buttons of the achievements.
  void OpenMenu() {
    engine.SwitchSceneNow(SceneList::kMenuIndex);
    engine.RunFrames(1);
  }

  // An object by its path from the root, hidden ones included.
  static engine::SceneObject& At(const std::string& path) {
    // Builds the path of one object after another until one matches, so two objects with the same
    // path would yield the first. Throwing allows a plain reference as the result and puts a
    // mistyped path into the failure message.
    for (engine::SceneObject* o : engine::Engine::current().Objects()) {
      if (PathOf(*o) == path) return *o;
    }
    throw std::runtime_error("no object at " + path);
  }
  static engine::Button& ButtonAt(const std::string& path) { return Live(At(path).Find<engine::Button>()); }

  engine::Prefs& prefs() { return engine.prefs(); }

  engine::Engine engine;
};

// The position in this list is the scene's build index: boot is 0, the menu 1, and the race scenes
// take 2 to 9. The number stored under idcena refers to these positions.
TEST_F(MenuSceneTest, TheBuildListIsBootMenuAndTheEightRaceScenes) {
  const auto& list = engine.buildList();
  ASSERT_EQ(list.size(), 10U);
  EXPECT_EQ(list[0].name, "Boot");
  EXPECT_EQ(list[1].name, "Menu");
  EXPECT_EQ(list[2].name, "Barueri");
  for (const auto& scene : list) EXPECT_TRUE(scene.build) << scene.name;
}

// Bound by the scene (persistent listeners), or by the screen's component
// when it starts (the achievements bind their claim buttons).
TEST_F(MenuSceneTest, EveryButtonIsBound) {
  OpenMenu();
  // The standalone interstitial button's own component adds its click in code.
  const std::set<std::string> boundLater{"CanvasVitrine/btnVitrine"};
  const auto buttons = engine::FindAllInScene<engine::Button>(true);
  // Without a floor on the count, the loops below would pass on an empty list.
  ASSERT_GT(buttons.size(), 60U);
  for (const engine::Button* button : buttons) {
    const std::string path = PathOf(button->sceneObject());
    if (boundLater.contains(path)) continue;
    // Either kind of binding is enough in this pass. The second pass leaves out the achievements'
    // buttons and asks for a persistent listener, so a click connected in code does not satisfy
    // it.
    EXPECT_GE(button->onClick.boundCount() + button->onClick.connectionCount(), 1U) << path;
  }
  // Every button of the garage, the track menu and the navigation is bound by the scene itself.
  for (const engine::Button* button : buttons) {
    const std::string path = PathOf(button->sceneObject());
    if (boundLater.contains(path) || path.find("painelConquistas/Conquista_") != std::string::npos) continue;
    EXPECT_GE(button->onClick.boundCount(), 1U) << path;
  }
}

TEST_F(MenuSceneTest, EveryControlHasARectangleOnTheCanvas) {
  OpenMenu();
  int checked = 0;
  for (const engine::UiElement* element : engine::FindAllInScene<engine::UiElement>(true)) {
    const engine::Rect r = element->canvasRect();
    const std::string path = PathOf(element->sceneObject());
    // The size before scaling: the loading bar is scaled to nothing until a load starts.
    const engine::Vector2 size = Live(element->uiRect()).size();
    // A slider at its minimum fills nothing (the wheel shops open at position 0).
    const auto* slider = element->sceneObject().FindAbove<engine::Slider>();
    // The exception is narrow: it covers only the fill rectangle of a slider that stands at its
    // minimum, and only its width. The height and the place on the canvas are still checked.
    const bool emptyFill =
        slider != nullptr && slider->fillRect.get() == element->uiRect() && slider->value() == slider->minValue();
    if (!emptyFill) {
      EXPECT_GT(size.x, 0) << path;
    }
    EXPECT_GT(size.y, 0) << path;
    EXPECT_GE(r.x, 0) << path;
    EXPECT_GE(r.y, 0) << path;
    EXPECT_LE(r.x + r.width, engine::Canvas::kWidth) << path;
    EXPECT_LE(r.y + r.height, engine::Canvas::kHeight) << path;
    ++checked;
  }
  // Guards against a search that finds next to nothing and so checks nothing.
  EXPECT_GT(checked, 100);
}

// Both wheel shops wait hidden, with a slider position for every wheel of
// their catalogue, and their controls named after their fields.
TEST_F(MenuSceneTest, TheWheelShopsAreBuiltFromTheirCataloguesWithTheFieldNames) {
  OpenMenu();
  // Passing true takes in hidden objects; both shops start inactive and would otherwise be missed.
  const auto* custom = engine::FindInScene<ComprarRoda>(true);
  const auto* original = engine::FindInScene<ComprarRodaOriginal>(true);
  ASSERT_NE(custom, nullptr);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(Live(custom->PnlRodaSelection).name(), "PnlRodaSelection");
  EXPECT_EQ(Live(custom->PnlPersonalizaçãoEste).name(), "pnlEstetica");
  EXPECT_EQ(Live(original->PnlRodaOriginal).name(), "PnlRodaOriginal");
  EXPECT_EQ(Live(original->PnlRodas).name(), "PnlRodas");
  // The list needs a single element type, hence the casts to the base class that both shops share.
  for (const WheelShop* shop : {static_cast<const WheelShop*>(custom), static_cast<const WheelShop*>(original)}) {
    EXPECT_FALSE(shop->sceneObject().isActiveSelf());
    EXPECT_EQ(Live(shop->sliderRoda).sceneObject().name(), "sliderRoda");
    EXPECT_EQ(Live(shop->btnComprarRoda).name(), "btnComprarRoda");
    EXPECT_EQ(Live(shop->btnSelecionar).name(), "btnSelecionar");
    // Positions count from 0, so ten wheels need a slider maximum of 9 and the maximum plus one is
    // the number of wheels. A larger maximum would let the slider point past the end of the lists.
    EXPECT_EQ(shop->sliderRoda->maxValue() + 1, static_cast<float>(shop->comprouRodaBluePrint.size()));
    EXPECT_EQ(shop->valorRoda.size(), shop->comprouRodaBluePrint.size());
  }
  // The list of purchases has to grow with the wheel catalogue of its kind: a wheel added to one
  // and not to the other fails here.
  EXPECT_EQ(custom->comprouRodaBluePrint.size(), DRV_ChangableWheels::Instance()->wheels.size());
  EXPECT_EQ(original->comprouRodaBluePrint.size(),
            DRV_ChangableWheelsOriginal::Instance()->wheelsOriginalComprar.size());
}

TEST_F(MenuSceneTest, ObjectsAreNamedAfterTheFieldsThatHoldThem) {
  OpenMenu();
  const DRV_CarSelectionExample& d = Live(engine::FindInScene<DRV_CarSelectionExample>());
  for (const auto& [field, object] :
       {std::pair{"btnComprar", d.btnComprar.get()}, std::pair{"btnSelecionar", d.btnSelecionar.get()},
        std::pair{"btnAds", d.btnAds.get()}, std::pair{"alugarTxt", d.alugarTxt.get()},
        std::pair{"spawnPosition", d.spawnPosition.get()}}) {
    EXPECT_EQ(Live(object).name(), field);
  }
  // Texts need a loop of their own, because a text is a component and takes its name from the
  // object it sits on.
  for (const auto& [field, text] :
       {std::pair{"dinheiroTxt", d.dinheiroTxt.get()}, std::pair{"dinheiroTxt2", d.dinheiroTxt2.get()},
        std::pair{"classeCarTxt", d.classeCarTxt.get()}, std::pair{"motorTxt", d.motorTxt.get()},
        std::pair{"potenciaTxt", d.potenciaTxt.get()}, std::pair{"torqueTxt", d.torqueTxt.get()},
        std::pair{"pesoTxt", d.pesoTxt.get()}, std::pair{"valorCarTxt", d.valorCarTxt.get()},
        std::pair{"TracaoTxt", d.TracaoTxt.get()}, std::pair{"cronometroAlugarTxt", d.cronometroAlugarTxt.get()}}) {
    EXPECT_EQ(Live(text).sceneObject().name(), field);
  }
  const navegacaoMenu& nav = Live(engine::FindInScene<navegacaoMenu>());
  for (const auto& [field, object] :
       {std::pair{"painelMapa", nav.painelMapa.get()}, std::pair{"painelConfig", nav.painelConfig.get()},
        std::pair{"painelPlacares", nav.painelPlacares.get()},
        std::pair{"painelConquistas", nav.painelConquistas.get()}, std::pair{"canvasMenu", nav.canvasMenu.get()},
        std::pair{"btnCameraMenu", nav.btnCameraMenu.get()}}) {
    EXPECT_EQ(Live(object).name(), field);
  }
  EXPECT_EQ(nav.PnlBestLapsMaps.size(), 8U);
}

TEST_F(MenuSceneTest, FirstStartSpawnsEveryCarCreatesTheWalletAndCarriesTheClass) {
  OpenMenu();
  const DRV_CarSelectionExample& d = Live(engine::FindInScene<DRV_CarSelectionExample>());
  EXPECT_EQ(d._spawnedVehicles.size(), DRV::CarTemplates().size());
  EXPECT_EQ(d.cars.size(), DRV::CarTemplates().size());
  // The default of -1 stands for a missing key, so 3000 shows that the starting money was really
  // stored and not merely displayed.
  EXPECT_EQ(prefs().GetInt("QtdDinheiro", -1), 3000);
  EXPECT_EQ(Live(d.dinheiroTxt).text, "$3000");
  // The class goes into a static member, which is still there after the change to a race scene.
  EXPECT_EQ(PassarValorCenas::classeCarro, d.cars[0].classe);
  EXPECT_EQ(Live(engine::FindInScene<navegacaoMenu>()->nomeMenu).text,
            services::Localization::Instance().Get("GARAGEM"));
}

// The dealership finds the scene's paint shop when it starts and, every
// frame, mirrors the wheel shop's state and gives the wheel the car shows
// the colour painted for that car.
TEST_F(MenuSceneTest, TheDealershipMirrorsTheShownWheelsPaintEveryFrame) {
  GameWiring::Wire(engine);
  struct Case {
    const char* why;
    int kind;  // the stored wheel kind: 1 original, 2 custom
    bool customBought;
  };
  // The custom wheel is stored as bought and the other case as not bought, so rodaComprada has to
  // follow the store in both directions.
  for (const Case& c : {Case{"a custom wheel", 2, true}, Case{"an original wheel", 1, false}}) {
    SCOPED_TRACE(c.why);
    // A car's save keys begin with the name of its spawned copy, which is the template's name plus
    // "(Clone)".
    const std::string car = DRV::CarTemplates().at(0).name + "(Clone)";
    prefs().SetInt(car + "rodaComprada2", c.customBought ? 1 : 0);
    // Wheel 1 is stored for both kinds, so the two cases differ in the stored kind and in the
    // purchase, not in the wheel's number.
    prefs().SetInt(car + "SelectedRoda2", 1);
    prefs().SetInt(car + "SelectedRodaOriginal", 1);
    prefs().SetInt(car + "indexSelecionarRoda", c.kind);
    // Each pass opens the menu afresh with the values just stored. The components of the previous
    // pass belong to the old scene, so the references below are fetched again.
    OpenMenu();
    DRV_CarSelectionExample& d = Live(engine::FindInScene<DRV_CarSelectionExample>());
    ApplyColor& shop = Live(ApplyColor::Instance());
    EXPECT_EQ(d.ApplyColor.get(), &shop);
    engine.RunFrames(1);
    EXPECT_EQ(d.rodaComprada, c.customBought);
    EXPECT_EQ(d.indexSelecionarRoda, c.kind);
    const RodaPersonalizadaBluePrint& wheel = Live(c.kind == 2 ? shop.CustomWheel(1) : shop.OriginalWheel(1));
    // The paint belongs to a wheel and a car together. The test colours that material and then
    // looks at another one, materialRodaPerOriginal of the wheel; the copy is made during a frame,
    // so one has to run in between.
    engine::Material& painted = Live(ApplyColor::PerCar(&wheel, Live(shop.vehicle).carIdentifierNuvem));
    const engine::Color blue{0.1F, 0.3F, 0.9F, 1};
    painted.setColor(blue);
    engine.RunFrames(1);
    EXPECT_EQ(Live(wheel.materialRodaPerOriginal).color(), blue);
  }
}

// Each layout button stores the whole choice: the track, its scene, the
// start and the layout of its pair, so an earlier choice never leaks in.
TEST_F(MenuSceneTest, LayoutButtonsStoreTheirPairAndOpenTheRace) {
  OpenMenu();
  const MapSelection& menu = Live(engine::FindInScene<MapSelection>());
  ASSERT_EQ(menu.map.size(), 8U);
  int pairs = 0;
  for (const MapBluePrint& entry : menu.map) {
    for (const RacePair& pair : RaceIds::Pairs(entry.nomeMap)) {
      const std::string board = *RaceIds::LeaderboardBaseName(entry.nomeMap, pair.idSpaw, pair.idTracado);
      // 99 is no layout. A button that failed to store its own would leave it standing, whereas
      // without this line the value of the button before could pass for the right one.
      prefs().SetInt("idTracado", 99);
      // Raising the event calls the handlers directly, so the test does not have to open
      // painelMapa and the track's layout panel first.
      ButtonAt("canvasMenu/painelMapa/pnlTracados_" + entry.nomeMap + "/btnTracado_" + board).onClick.Raise();
      EXPECT_EQ(prefs().GetInt("idSpaw", -1), pair.idSpaw) << board;
      EXPECT_EQ(prefs().GetInt("idTracado", -1), pair.idTracado) << board;
      EXPECT_EQ(PassarValorCenas::NameMapa, entry.nomeMap) << board;
      // Race scenes start at 2. The check is an ASSERT because the number is used as an index
      // right after, and a -1 turned into std::size_t would be far outside the list.
      const int scene = prefs().GetInt("idcena", -1);
      ASSERT_GE(scene, 2) << board;
      // The scene that will open must bear the name the player reads on the track's card.
      EXPECT_EQ(engine.buildList()[static_cast<std::size_t>(scene)].name,
                At("canvasMenu/painelMapa/Map_" + entry.nomeMap + "/nomeMap").Find<engine::Text>()->text);
      ++pairs;
    }
  }
  // Four tracks have three layouts in two directions, six pairs each, and four have one layout in
  // two directions: 24 + 8 = 32.
  EXPECT_EQ(pairs, 4 * 6 + 4 * 2);
  EXPECT_EQ(prefs().GetInt("idSpaw", -1), 2);  // the last: mogiGuacu C inverted
  ButtonAt("canvasMenu/painelMapa/pnlTracados_mogiGuacu/btnTracado_mogiGuacuCOriginal").onClick.Raise();
  // Layout C in its original direction starts at 3, not at 1, so the start number depends on the
  // layout as well as on the direction.
  EXPECT_EQ(prefs().GetInt("idSpaw", -1), 3);
  EXPECT_EQ(prefs().GetInt("idTracado", -1), 3);

  // The last press also started the loader: the race scene opens.
  for (int i = 0; i < 10 && engine.currentScene().buildIndex == SceneList::kMenuIndex; ++i) engine.RunFrames(1);
  // No frame ran between the presses above, so the loader has to end up with the choice of the
  // last one.
  EXPECT_EQ(engine.currentScene().name, "MogiGuacu");
}

TEST_F(MenuSceneTest, SectionButtonsShowTheirPanelAloneAndSetTheTitle) {
  OpenMenu();
  const navegacaoMenu& nav = Live(engine::FindInScene<navegacaoMenu>());
  // The records panel is opened first, so that pressing btnJogar has another section to close.
  ButtonAt("canvasMenu/btnPlacares").Click();
  EXPECT_TRUE(Live(nav.painelPlacares).isActiveSelf());
  ButtonAt("canvasMenu/btnJogar").Click();
  EXPECT_TRUE(Live(nav.painelMapa).isActiveSelf());
  EXPECT_FALSE(Live(nav.painelPlacares).isActiveSelf());
  EXPECT_EQ(Live(nav.nomeMenu).text, services::Localization::Instance().Get("SelecionarPista"));
  ButtonAt("canvasMenu/painelMapa/btnFecharMapa").Click();
  EXPECT_FALSE(Live(nav.painelMapa).isActiveSelf());
  ButtonAt("canvasMenu/btnLojaCarros").Click();
  EXPECT_TRUE(At("canvasMenu/pnlLojaCarros").isActiveSelf());
  ButtonAt("canvasMenu/btnGaragem").Click();
  EXPECT_FALSE(At("canvasMenu/pnlLojaCarros").isActiveSelf());
  // The camera button sits on its own layer and brings the menu back.
  ButtonAt("CanvasCameraMenu/btnCameraMenu").Click();
  EXPECT_FALSE(Live(nav.canvasMenu).isActiveSelf());
  // Pressed while canvasMenu is hidden: a button beneath that canvas would have vanished with it
  // and left no way back.
  EXPECT_TRUE(ButtonAt("CanvasCameraMenu/btnCameraMenu").Click());
  EXPECT_TRUE(Live(nav.canvasMenu).isActiveSelf());
}

TEST_F(MenuSceneTest, DealershipButtonsBrowseBuyAndConfirm) {
  // Exactly the price of the car at index 3, so the purchase must leave 0. It also differs from
  // the 3000 of a first start, which would not be enough.
  prefs().SetInt("QtdDinheiro", 3500);
  OpenMenu();
  ButtonAt("canvasMenu/btnLojaCarros").Click();
  const DRV_CarSelectionExample& d = Live(engine::FindInScene<DRV_CarSelectionExample>());
  // Three steps from the first car reach index 3. The price on the button is read only after a
  // frame has run.
  for (int i = 0; i < 3; ++i) ButtonAt("canvasMenu/pnlLojaCarros/btnProximo").Click();
  engine.RunFrames(1);
  EXPECT_EQ(d.selectedIndex, 3);
  EXPECT_EQ(Live(Live(d.btnComprar).FindBelow<engine::Text>()).text, "$3500");
  EXPECT_TRUE(ButtonAt("canvasMenu/pnlLojaCarros/btnComprar").Click());
  EXPECT_EQ(prefs().GetInt("QtdDinheiro", -1), 0);
  // A frame runs between buying and confirming, so the screen can react to the purchase before
  // btnSelecionar is pressed.
  engine.RunFrames(1);
  EXPECT_TRUE(ButtonAt("canvasMenu/pnlLojaCarros/btnSelecionar").Click());
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 3);
  EXPECT_EQ(PassarValorCenas::classeCarro, d.cars[3].classe);
  // Browsing back to index 2 and leaving confirms nothing: btnVoltar has to bring the selection
  // back to the confirmed car, index 3.
  ButtonAt("canvasMenu/pnlLojaCarros/btnAnterior").Click();
  ButtonAt("canvasMenu/pnlLojaCarros/btnVoltar").Click();
  EXPECT_EQ(d.selectedIndex, 3);
  EXPECT_FALSE(At("canvasMenu/pnlLojaCarros").isActiveSelf());

  // The race spawns the confirmed car, with its class carried over.
  ButtonAt("canvasMenu/painelMapa/pnlTracados_barueri/btnTracado_barueriAOriginal").onClick.Raise();
  for (int i = 0; i < 10 && engine.currentScene().buildIndex == SceneList::kMenuIndex; ++i) engine.RunFrames(1);
  ASSERT_EQ(engine.currentScene().name, "Barueri");
  engine.RunFrames(1);
  // The player's car is reached through the scene manager and compared by name with template 3,
  // since the race scene spawns a copy of its own.
  const DRV_CarControllerV3& car = Live(DRV_SceneManager::Instance().player());
  EXPECT_EQ(car.sceneObject().name(), DRV::CarTemplates()[3].name + "(Clone)");
  EXPECT_EQ(PassarValorCenas::classeCarro, "D");
}

TEST_F(MenuSceneTest, ResetButtonErasesTheWholeSave) {
  prefs().SetInt("registro", 1);
  prefs().SetString("Email", "piloto@example.com");
  OpenMenu();
  ButtonAt("canvasMenu/btnConfig").Click();
  EXPECT_TRUE(ButtonAt("canvasMenu/painelConfig/btnZerarProgresso").Click());
  // Opening the menu also stored the starting money, so more than the two keys above has to go. No
  // frame runs between the click and this count, which leaves no component a chance to store
  // something again.
  EXPECT_EQ(prefs().Count(), 0U);
}

}  // namespace
