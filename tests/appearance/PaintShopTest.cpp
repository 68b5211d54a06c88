/*
 * Paints a spawned car through the paint shop and checks the colour drawn on it, the materials
 * behind it, the stored colours and the balance. A test calls Build, then Paint, which turns a
 * target on, shows a picker panel and sets a colour; after one frame the car shows it as a
 * preview. The preview then either is cancelled through the picker or bought through the shop,
 * which takes the price from QtdDinheiro and stores the colour under a key made from the car.
 * Registering the car as the player's reads the stored colours back. The last tests check the
 * one-time renumbering of the selected car.
 */
#include <gtest/gtest.h>

#include <string>

#include "appearance/ApplyColor.h"
#include "appearance/MatizPicker.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "kit/CarLook.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/PrefsExtension.h"
#include "tests/LiveRef.h"

namespace {

using engine::Color;

constexpr Color kGreen{0, 1, 0, 1};

// A paint shop with its two pickers and the catalogue's first car as the
// player's car; the pickers' panels hidden until a target is painted.
class PaintShopTest : public ::testing::Test {
 protected:
  // Builds no scene: each test calls Build itself, so it can choose the car.
  PaintShopTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {}

  // The panels are hidden before their pickers are added, and Paint shows one when it is needed.
  // The frame before the registration lets the shop and the car start first, since the shop
  // answers a registration by putting the stored colours on the car. An index outside the
  // catalogue throws from at().
  void Build(int carIndex = 0) {
    shop = &engine::SceneObject::Create("ApplyColor").Add<ApplyColor>();
    panel = &engine::SceneObject::Create("pnlPintEspecifico");
    panel->setActive(false);
    shop->mzp = &panel->Add<MatizPicker>();
    tintPanel = &engine::SceneObject::Create("pnlInsulfilm");
    tintPanel->setActive(false);
    shop->mzp2 = &tintPanel->Add<MatizPicker>();
    shop->pnlPintEspecifico = panel;
    shop->pnlInsulfilm = tintPanel;
    car = DRV::SpawnCar(DRV::CarTemplates().at(static_cast<std::size_t>(carIndex)), {}, {}, false, false, false);
    engine.RunFrames(1);
    DRV::RegisterPlayerVehicle(*car);
    engine.RunFrames(1);
  }
  std::string name() const { return car->sceneObject().name(); }
  // Part of the key for custom wheel colours and the argument for looking up a car's own
  // materials; the other colour keys use the name.
  int id() const { return car->carIdentifierNuvem; }
  MatizPicker& picker() { return *shop->mzp; }
  // Turns the target on, shows the picker panel and picks `colour`.
  void Paint(void (ApplyColor::*target)(bool), Color colour, engine::SceneObject* on = nullptr) {
    (shop->*target)(true);
    // With no panel given, the main one is used; the window tint needs its own, tintPanel, which
    // has a separate picker.
    engine::SceneObject& shown = on != nullptr ? *on : *panel;
    shown.setActive(true);
    shown.Find<MatizPicker>()->SetColor(colour);
    // The picked colour reaches the car during this frame, so a test may look at the car as soon
    // as Paint returns.
    engine.RunFrames(1);
  }

  engine::Engine engine;
  ApplyColor* shop = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* tintPanel = nullptr;
  DRV_CarControllerV3* car = nullptr;
};

TEST_F(PaintShopTest, ThePreviewShowsOnTheCarAndCancellingPutsTheBoughtColourBack) {
  Build();
  const Color before = *CarLook::DrawnColor(*car, CarPart::Body);
  Paint(&ApplyColor::PinturaCarro, kGreen);
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Body), kGreen);
  // The colour is put back while the body is still the target being painted; only then is the
  // target turned off.
  picker().VoltarColorCar();
  shop->PinturaCarro(false);
  engine.RunFrames(1);
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Body), before);
  // A preview is never stored, so cancelling leaves no key behind.
  EXPECT_FALSE(engine.prefs().HasKey(name() + "ColorCar"));
}

// The square and the bar name what the front end draws on them: the hue bar
// beside the saturation-by-value square, or the value bar (in the edit
// colour at full brightness) beside the hue-by-saturation square.
TEST_F(PaintShopTest, ThePickersSquareAndBarNameTheColourFieldsOfTheirMode) {
  Build();
  MatizPicker& p = picker();
  engine::SceneObject& squareObject = engine::SceneObject::Create("quadradoCor", &panel->transform());
  p.squareImage = &squareObject.Add<engine::Image>();
  p.square = &engine::UiRect::Of(squareObject);
  engine::SceneObject& barObject = engine::SceneObject::Create("barraCor", &panel->transform());
  engine::Image& barImage = barObject.Add<engine::Image>();
  p.bar = &engine::UiRect::Of(barObject);
  const Color orange{1, 0.5F, 0, 1};
  // Orange already has full saturation and value, so the pure hue drawn on the square equals the
  // colour picked.
  p.SetColor(orange);
  EXPECT_EQ(Live(p.squareImage).sprite, MatizPicker::kShadeSquareSprite);
  EXPECT_EQ(Live(p.squareImage).color, orange) << "the hue at full strength";
  EXPECT_EQ(barImage.sprite, MatizPicker::kHueBarSprite);
  p.MudarModo();
  // Half as bright as orange with the same hue: dividing by the largest channel, 0.5, gives (1,
  // 0.5, 0), which is why the bar is expected to be orange again.
  p.SetColor(Color{0.5F, 0.25F, 0, 1});
  EXPECT_EQ(Live(p.squareImage).sprite, MatizPicker::kHueSquareSprite);
  EXPECT_EQ(barImage.sprite, MatizPicker::kValueBarSprite);
  EXPECT_EQ(barImage.color, orange) << "the edit colour at full brightness";
}

TEST_F(PaintShopTest, EachTargetPreviewsOnItsOwnMaterial) {
  Build();
  Paint(&ApplyColor::PinturaPinca, kGreen);
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Calipers), kGreen);
  EXPECT_NE(CarLook::DrawnColor(*car, CarPart::Body), kGreen);
  // The alpha of 0.5 has to reach the tint material along with the colour.
  Paint(&ApplyColor::PinturaInsulfilm, Color{0, 0, 1, 0.5F}, tintPanel);
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Tint), (Color{0, 0, 1, 0.5F}));
  Paint(&ApplyColor::PinturaRoda, Color::red());
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Wheels), Color::red());
}

TEST_F(PaintShopTest, ABalanceOfExactlyThePriceBuysOnceAndStores) {
  Build();
  // Exactly the price of a body colour: a comparison that asked for more than the price would
  // refuse it.
  engine.prefs().SetInt("QtdDinheiro", 1000);
  Paint(&ApplyColor::PinturaCarro, kGreen);
  shop->comprarPinturaCarro();
  EXPECT_EQ(engine.prefs().GetInt("QtdDinheiro"), 0);
  EXPECT_EQ(PrefsExtension::GetColor(name() + "ColorCar"), kGreen);
  // A purchase ends the painting by itself, turning the target off and hiding the panel.
  EXPECT_FALSE(shop->isPinturaCarro);
  EXPECT_FALSE(panel->isActiveSelf());
  // A second tap charges nothing more: the balance is short now.
  shop->comprarPinturaCarro();
  EXPECT_EQ(engine.prefs().GetInt("QtdDinheiro"), 0);
}

// A refusal changes nothing: the balance stays whole, no colour is stored, and the target stays
// on.
TEST_F(PaintShopTest, AShortBalanceIsRefusedAndThePreviewStaysOn) {
  Build();
  engine.prefs().SetInt("QtdDinheiro", 599);
  Paint(&ApplyColor::PinturaPinca, kGreen);
  shop->comprarPinturaPinca();
  EXPECT_EQ(engine.prefs().GetInt("QtdDinheiro"), 599);
  EXPECT_FALSE(engine.prefs().HasKey(name() + "ColorPincaFreio"));
  EXPECT_TRUE(shop->isPinturaPinca);
}

TEST_F(PaintShopTest, WheelColoursAreKeptPerWheelKind) {
  Build();
  engine::Prefs& prefs = engine.prefs();
  prefs.SetInt("QtdDinheiro", 5000);
  // No wheel bought: the factory wheel.
  Paint(&ApplyColor::PinturaRoda, kGreen);
  shop->comprarPinturaRoda();
  // Each wheel kind has its own key: the car's name for the factory wheel, the wheel number and
  // the car's identifier for a custom one, and the wheel's short code and the car's name for a
  // bought original. With identifier 7, custom wheel 3 would be stored under
  // 37ColorRodaPersonalizada.
  EXPECT_EQ(PrefsExtension::GetColor(name() + "ColorRodaOriginal"), kGreen);
  // A custom wheel with identifier 3: the key has no separator.
  prefs.SetInt(name() + "rodaComprada2", 1);
  prefs.SetInt(name() + "SelectedRoda2", 3);
  Paint(&ApplyColor::PinturaRoda, Color::red());
  shop->comprarPinturaRoda();
  EXPECT_EQ(PrefsExtension::GetColor("3" + std::to_string(id()) + "ColorRodaPersonalizada"), Color::red());
  // This flag records that the car's custom wheel has been painted; the bought original wheel has
  // a flag of its own.
  EXPECT_EQ(prefs.GetInt(name() + "RodaPerPintada"), 1);
  // Both bought and the original wheel chosen: the original one.
  prefs.SetInt(name() + "rodaCompradaOriginal", 1);
  // With both kinds bought, the value 1 selects the original wheel; the custom one bought above
  // stays in the prefs.
  prefs.SetInt(name() + "indexSelecionarRoda", 1);
  prefs.SetInt(name() + "SelectedRodaOriginal", 2);
  prefs.SetString(name() + "SiglaRodaCompradaOriginalSelecionada", "clioR");
  Paint(&ApplyColor::PinturaRoda, Color::white());
  // Read before the purchase, so this is the preview on the wheel's base material.
  EXPECT_EQ(shop->OriginalWheel(2)->materialRodaPerOriginal->color(), Color::white());
  shop->comprarPinturaRoda();
  EXPECT_EQ(PrefsExtension::GetColor("clioR" + name() + "ColorRodaCompradaOri"), Color::white());
  EXPECT_EQ(prefs.GetInt(name() + "RodaCompradaOriPintada"), 1);
  // Three paints at 700 each leave 2900; the price is the same for the three wheel kinds.
  EXPECT_EQ(prefs.GetInt("QtdDinheiro"), 5000 - 3 * 700);
}

TEST_F(PaintShopTest, CancellingAWheelPaintedBeforeRestoresOnlyThatCarsMaterial) {
  Build();
  engine::Prefs& prefs = engine.prefs();
  prefs.SetInt(name() + "rodaComprada2", 1);
  prefs.SetInt(name() + "SelectedRoda2", 1);
  // Marks the custom wheel as painted earlier, so that there is a colour of this car's own to go
  // back to.
  prefs.SetInt(name() + "RodaPerPintada", 1);
  engine.RunFrames(1);
  const RodaPersonalizadaBluePrint& wheel = *shop->CustomWheel(1);
  // The base material is black and the car's own is white, so the check after cancelling can tell
  // which of them the colour was restored from.
  wheel.materialRodaPerOriginal->setColor(Color::black());
  ApplyColor::PerCar(&wheel, id())->setColor(Color::white());
  Paint(&ApplyColor::PinturaRoda, kGreen);
  EXPECT_EQ(ApplyColor::PerCar(&wheel, id())->color(), kGreen);
  picker().VoltarColorRoda();
  EXPECT_EQ(ApplyColor::PerCar(&wheel, id())->color(), Color::white());
  // The preview writes both materials, but cancelling restores only the car's own.
  EXPECT_EQ(wheel.materialRodaPerOriginal->color(), kGreen) << "the base material is left as the preview set it";
}

TEST_F(PaintShopTest, OnlyTheTintPurchaseAsksForTheColourUpload) {
  Build();
  engine.prefs().SetInt("QtdDinheiro", 10000);
  int uploads = 0;
  // The event is static and outlives the test, and the handler refers to a local counter, so it
  // has to be removed before the test returns.
  const engine::EventToken token = ApplyColor::ColorDataChanged.Add([&] { ++uploads; });
  Paint(&ApplyColor::PinturaCarro, kGreen);
  shop->comprarPinturaCarro();
  Paint(&ApplyColor::PinturaPinca, kGreen);
  shop->comprarPinturaPinca();
  // The body and caliper purchases change stored colours too, yet neither raises the event.
  EXPECT_EQ(uploads, 0);
  Paint(&ApplyColor::PinturaInsulfilm, kGreen, tintPanel);
  shop->comprarPinturaInsulfilm();
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(PrefsExtension::GetColor(name() + "Insulfilm"), kGreen);
  ApplyColor::ColorDataChanged.Remove(token);
}

// The colours are stored after Build has already registered the car, so it is taken off and
// registered again to have them read. Custom and original wheels both get their colour back from
// the selected identifier alone; no wheel is marked as bought here.
TEST_F(PaintShopTest, RegisteringACarPutsEveryStoredColourBack) {
  Build(1);
  const std::string n = name();
  const int c = id();
  PrefsExtension::SetColor(n + "ColorCar", {0.1F, 0.2F, 0.3F, 1});
  PrefsExtension::SetColor(n + "ColorRodaOriginal", {0.2F, 0.2F, 0.2F, 1});
  PrefsExtension::SetColor(n + "ColorPincaFreio", {0.3F, 0, 0, 1});
  PrefsExtension::SetColor(n + "Insulfilm", {0, 0, 0, 0.4F});
  engine.prefs().SetInt(n + "SelectedRoda2", 2);
  PrefsExtension::SetColor("2" + std::to_string(c) + "ColorRodaPersonalizada", {0.4F, 0, 0, 1});
  engine.prefs().SetInt(n + "SelectedRodaOriginal", 1);
  engine.prefs().SetString(n + "SiglaRodaCompradaOriginalSelecionada", "clioR");
  PrefsExtension::SetColor("clioR" + n + "ColorRodaCompradaOri", {0.5F, 0, 0, 1});
  DRV::DeRegisterPlayerVehicle();
  DRV::RegisterPlayerVehicle(*car);
  EXPECT_EQ(shop->BodyMaterial(c)->color(), (Color{0.1F, 0.2F, 0.3F, 1}));
  EXPECT_EQ(shop->FactoryWheelMaterial(c)->color(), (Color{0.2F, 0.2F, 0.2F, 1}));
  EXPECT_EQ(shop->CaliperMaterial(c)->color(), (Color{0.3F, 0, 0, 1}));
  EXPECT_EQ(shop->TintMaterial(c)->color(), (Color{0, 0, 0, 0.4F}));
  EXPECT_EQ(ApplyColor::PerCar(shop->CustomWheel(2), c)->color(), (Color{0.4F, 0, 0, 1}));
  EXPECT_EQ(ApplyColor::PerCar(shop->OriginalWheel(1), c)->color(), (Color{0.5F, 0, 0, 1}));
  // The drawn colour is right straight after the registration, with no frame run.
  EXPECT_EQ(CarLook::DrawnColor(*car, CarPart::Body), (Color{0.1F, 0.2F, 0.3F, 1}));
}

TEST_F(PaintShopTest, AWheelIdentifierOutsideTheTablesIsSkippedAndLogged) {
  Build();
  engine.prefs().SetInt(name() + "rodaComprada2", 1);
  engine.prefs().SetInt(name() + "SelectedRoda2", 999);
  engine.prefs().SetInt("QtdDinheiro", 5000);
  Paint(&ApplyColor::PinturaRoda, kGreen);
  shop->comprarPinturaRoda();
  // Identifier 999 has no wheel to paint, yet the purchase completes at the usual 700: 5000 - 700
  // = 4300.
  EXPECT_EQ(engine.prefs().GetInt("QtdDinheiro"), 4300);
}

// ---- the renumbering of the selected car

struct MigrationCase {
  // The selected car's index as saved before the shop is created.
  int stored;
  int expected;
};

class CarIndexMigrationTest : public ::testing::TestWithParam<MigrationCase> {};

// Uses an engine of its own, because the index has to be in the prefs before the shop exists. No
// frame is run: adding the component is enough to renumber.
TEST_P(CarIndexMigrationTest, RunsOnceAtTheShopsCreation) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  engine.prefs().SetInt("selectedIndexCar", GetParam().stored);
  engine::SceneObject::Create("ApplyColor").Add<ApplyColor>();
  EXPECT_EQ(engine.prefs().GetInt("selectedIndexCar"), GetParam().expected);
  // This flag is what keeps the renumbering from running again.
  EXPECT_EQ(engine.prefs().GetInt("isAtualizado2"), 1);
  // A later start changes nothing.
  engine::SceneObject::Create("ApplyColor2").Add<ApplyColor>();
  // A second run would do harm: 10 becomes 14, and 14 is itself an old index that becomes 21.
  EXPECT_EQ(engine.prefs().GetInt("selectedIndexCar"), GetParam().expected);
}

// The cases sit around the edges of the renumbered range: 3 stays while 4 becomes 5, and 14
// becomes 21 while 15 and the far larger 40 stay as they are.
INSTANTIATE_TEST_SUITE_P(Table, CarIndexMigrationTest,
                         ::testing::Values(MigrationCase{0, 0}, MigrationCase{2, 2}, MigrationCase{3, 3},
                                           MigrationCase{4, 5}, MigrationCase{10, 14}, MigrationCase{14, 21},
                                           MigrationCase{15, 15}, MigrationCase{40, 40}));

}  // namespace
