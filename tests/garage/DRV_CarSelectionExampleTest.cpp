/*
 * Runs the dealership from its first frame to a confirmed, rented or abandoned car and checks what
 * it shows, stores and hands to the kit. Two stored indexes carry the state: selectedIndexCar
 * follows the car on show while browsing, and SelectedDRVVehicle2 holds the confirmed one, to
 * which a refused choice or the back button returns. Ownership and rent are preference keys built
 * on the car's name, so they have to be written before the start that reads them. Button states
 * and texts are refreshed by frames, which is why a frame is run between a change and the check of
 * what is displayed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/Body.h"
#include "engine/Log.h"
#include "engine/ScopedService.h"
#include "garage/AlugarCarro.h"
#include "garage/DRV_CarSelectionExample.h"
#include "garage/GarageCustomizerServices.h"
#include "kit/CustomizerServices.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_CustomizerExample.h"
#include "kit/KitSettings.h"
#include "progress/PassarValorCenas.h"
#include "progress/Wallet.h"
#include "tests/garage/RecordingGarageServices.h"

namespace {

// The shipped catalogue: celta, clio and gol are the free starter cars, uno
// (index 3) costs 3500 and ka (index 4) 5000.
constexpr int kUno = 3;
// The two indexes also serve as the number of steps from car zero, and the tests below use 1 for
// clio, 2 for gol and 6 for corsa directly. A new catalogue order would break them together.
constexpr int kKa = 4;

// [SECTION] start

TEST_F(GarageTest, FirstStartCreatesTheWalletOwnsTheStartersAndShowsAndConfirmsCarZero) {
  DRV_CarSelectionExample& d = StartDealership();
  EXPECT_EQ(Wallet::Balance(), 3000);
  EXPECT_EQ(d.qntDinheiro, 3000);
  EXPECT_EQ(TextOf(d.dinheiroTxt), "$3000");
  EXPECT_EQ(TextOf(d.dinheiroTxt2), "$3000");
  for (const char* starter : {"clio", "celta", "gol"}) EXPECT_EQ(prefs().GetInt(starter, 0), 1) << starter;
  EXPECT_EQ(d.selectedIndex, 0);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", 0), 0);
  // The default of -1 tells a stored 0 from a key that was not written, which a default of 0 could
  // not do.
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 0);
  // Fatal on failure, because the spawned list is indexed below.
  ASSERT_EQ(d._spawnedVehicles.size(), d.cars.size());
  EXPECT_EQ(ShownCar(d), 0);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[0].get());
}

TEST_F(GarageTest, EveryCarIsSpawnedAtTheShowroomPointWithoutControlAndWithItsEngineOff) {
  DRV_CarSelectionExample& d = StartDealership();
  ASSERT_EQ(d._spawnedVehicles.size(), DRV::CarTemplates().size());
  for (std::size_t i = 0; i < d._spawnedVehicles.size(); ++i) {
    const DRV_CarControllerV3& car = Live(d._spawnedVehicles[i]);
    // Spawned cars stand in the order of the templates and carry a (Clone) suffix. The part shop
    // builds its keys from this full name, so a change to the suffix would lose the stored parts.
    EXPECT_EQ(car.sceneObject().name(), DRV::CarTemplates()[i].name + "(Clone)");
    EXPECT_FALSE(car.canControl);
    EXPECT_FALSE(car.engineRunning);
    EXPECT_NEAR(car.transform().position().x, 4.0F, 1e-3F);
    EXPECT_NEAR(car.transform().position().z, -2.0F, 1e-3F);
  }
}

// The starter keys are written after the owned flags were worked out: on
// the very first start a starter that has a price shows as locked, from the
// next start on as owned.
TEST_F(GarageTest, APricedStarterCountsAsOwnedOnlyFromTheSecondStart) {
  // Building without starting leaves room to edit the entries: the start runs in the first frame
  // and works out the owned flags from the prices it finds.
  DRV_CarSelectionExample& first = BuildDealership();
  first.cars[1].valorCarro = 500;  // clio
  engine.RunFrames(1);
  EXPECT_FALSE(first.cars[1].isUnlocked);
  EXPECT_TRUE(first.cars[0].isUnlocked);
  engine::Destroy(first.sceneObject());
  // The cars are scene objects of their own and do not go with the dealership, so they are
  // destroyed one by one. The frame after it lets the removal finish before a second dealership is
  // built.
  for (const auto& car : first._spawnedVehicles) engine::Destroy(Live(car).sceneObject());
  engine.RunFrames(1);

  DRV_CarSelectionExample& second = BuildDealership();
  // The price is set again because the second dealership begins from the catalogue. What carries
  // over is the starter key that the first start stored.
  second.cars[1].valorCarro = 500;
  engine.RunFrames(1);
  EXPECT_TRUE(second.cars[1].isUnlocked);
}

TEST_F(GarageTest, StartTakesTheStoredFiguresOverTheCatalogues) {
  // Stored before the start, which is when these keys are read. A value written later would not
  // reach the entries checked here.
  prefs().SetInt("unopotencia", 90);
  prefs().SetFloat("unotorque", 12.5F);
  prefs().SetInt("unopeso", 800);
  DRV_CarSelectionExample& d = StartDealership();
  EXPECT_EQ(d.cars[kUno].potencia, 90);
  EXPECT_FLOAT_EQ(d.cars[kUno].torque, 12.5F);
  EXPECT_EQ(d.cars[kUno].peso, 800);
  EXPECT_EQ(d.cars[kKa].potencia, 73);  // no stored value: the catalogue's
}

TEST_F(GarageTest, AnExistingWalletIsLeftAsItIs) {
  Wallet::SetBalance(17);
  DRV_CarSelectionExample& d = StartDealership();
  EXPECT_EQ(d.qntDinheiro, 17);
  EXPECT_EQ(TextOf(d.dinheiroTxt), "$17");
}

TEST_F(GarageTest, StoredCarThatMayNotBeDrivenFallsBackToCarZero) {
  struct Case {
    int stored;
    const char* why;
  };
  for (const Case c : {Case{kKa, "locked"}, Case{999, "outside the catalogue"}, Case{-3, "negative"}}) {
    // Each case gets its own engine, so the corrected keys of one case cannot help the next. The
    // frame below must be run on this engine and not on the fixture's.
    engine::Engine fresh(engine::EngineOptions{.persistentPrefs = false});
    fresh.prefs().SetInt("selectedIndexCar", c.stored);
    // Both keys get the same bad value, so neither offers a usable car to fall back on and both
    // have to be rewritten to 0.
    fresh.prefs().SetInt("SelectedDRVVehicle2", c.stored);
    DRV_CarSelectionExample& d = BuildDealership();
    fresh.RunFrames(1);
    EXPECT_EQ(d.selectedIndex, 0) << c.why;
    EXPECT_EQ(fresh.prefs().GetInt("selectedIndexCar", -1), 0) << c.why;
    EXPECT_EQ(fresh.prefs().GetInt("SelectedDRVVehicle2", -1), 0) << c.why;
    EXPECT_EQ(ShownCar(d), 0) << c.why;
  }
}

TEST_F(GarageTest, StoredOwnedCarIsShownAndConfirmedAndItsClassGoesToTheRace) {
  prefs().SetInt("selectedIndexCar", 6);  // corsa, class C
  // Without this key corsa would count as locked and the start would fall back to car zero. The
  // confirmed index is left unset on purpose: the start has to store 6 there itself.
  prefs().SetInt("corsa", 1);
  DRV_CarSelectionExample& d = StartDealership();
  EXPECT_EQ(d.selectedIndex, 6);
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 6);
  EXPECT_EQ(ShownCar(d), 6);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[6].get());
  EXPECT_EQ(PassarValorCenas::classeCarro, "C");
  ASSERT_NE(Live(d.DRVCamera).showroom(), nullptr);
  EXPECT_TRUE(Live(d.DRVCamera).showroom()->enabled());
}

// The kit's reset asks the garage which car is on show: the dealership's
// index, not the demo's, which nothing keeps equal to it.
TEST_F(GarageTest, AResetOfTheTuningRestoresTheFactoryFiguresOfTheCarOnShow) {
  engine::ScopedService<CustomizerServices> inPlace(engine, std::make_shared<GarageCustomizerServices>());
  const std::vector<CarTemplate>& templates = DRV::CarTemplates();
  // Looks for a car whose final ratio differs from car zero's. With equal ratios a reset that used
  // the wrong index would give the same number and go unnoticed.
  std::size_t shown = 1;
  while (shown < templates.size() && templates[shown].tuning.finalRatio == templates[0].tuning.finalRatio) ++shown;
  ASSERT_LT(shown, templates.size()) << "a car whose final ratio differs from the first's";
  prefs().SetInt("selectedIndexCar", static_cast<int>(shown));
  prefs().SetInt(templates[shown].listing.nomeCar, 1);
  DRV_CarSelectionExample& d = StartDealership();
  ASSERT_EQ(d.selectedIndex, static_cast<int>(shown));
  DRV_CarControllerV3& car = Live(d._spawnedVehicles[shown]);
  ASSERT_EQ(PlayersCar(), &car);
  DRV_CustomizerExample& customizer = engine::SceneObject::Create("customizer").Add<DRV_CustomizerExample>();
  // Moves the ratio away before the reset. If the reset took index 0, it would bring back car
  // zero's ratio, which the search above made sure is a different one.
  DRV_Customization::SetFinalRatio(&car, templates[0].tuning.finalRatio + 0.5F);
  customizer.ResetStats();
  EXPECT_FLOAT_EQ(car.finalRatio, templates[shown].tuning.finalRatio);
}

// [SECTION] the wallet

TEST_F(GarageTest, ABalanceEqualToThePriceBuysTheCarAndLeavesNothing) {
  auto services = std::make_shared<RecordingGarageServices>();
  engine::ScopedService<GarageServices> servicesInPlace(engine, services);
  // A reference and not a copy, so the check further down reads the count as it stands after the
  // purchase.
  const int& uploads = services->carUploads;
  Wallet::SetBalance(3500);
  DRV_CarSelectionExample& d = StartDealership();
  // Three steps from car zero lead to uno, and the purchase works on whichever car is on show.
  for (int i = 0; i < kUno; ++i) d.NextVehicle();
  engine.RunFrames(1);
  EXPECT_TRUE(IsActive(d.btnComprar));
  d.comprarCarro();
  EXPECT_EQ(Wallet::Balance(), 0);
  EXPECT_EQ(prefs().GetInt("uno", 0), 1);
  EXPECT_TRUE(d.cars[kUno].isUnlocked);
  // Checked before another frame runs: the purchase itself has to hide this button.
  EXPECT_FALSE(IsActive(d.btnAds));
  EXPECT_EQ(uploads, 1);
  engine.RunFrames(1);
  EXPECT_FALSE(IsActive(d.btnComprar));
  EXPECT_TRUE(IsActive(d.btnSelecionar));
  EXPECT_EQ(TextOf(d.dinheiroTxt), "$0");
}

TEST_F(GarageTest, ABalanceBelowThePriceIsRefusedWithoutAWord) {
  auto services = std::make_shared<RecordingGarageServices>();
  engine::ScopedService<GarageServices> servicesInPlace(engine, services);
  const int& uploads = services->carUploads;
  Wallet::SetBalance(3499);
  DRV_CarSelectionExample& d = StartDealership();
  for (int i = 0; i < kUno; ++i) d.NextVehicle();
  engine.RunFrames(1);
  // Lines logged while starting and browsing are dropped, so the empty log below speaks for the
  // refused purchase alone.
  engine::Log::Clear();
  d.comprarCarro();
  EXPECT_EQ(Wallet::Balance(), 3499);
  EXPECT_FALSE(prefs().HasKey("uno"));
  EXPECT_FALSE(d.cars[kUno].isUnlocked);
  EXPECT_EQ(uploads, 0);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// Two presses before the next frame: the second is judged on what the first
// left, so the wallet never goes below zero and an owned car is not charged
// twice.
TEST_F(GarageTest, PurchasesBeforeTheNextFrameSeeTheBalanceTheFirstLeft) {
  // 6000 - 3500 leaves 2500, too little for a second uno or for ka at 5000. A purchase judged on
  // the old 6000 would go through in both cases, and the missing frame between the presses is what
  // would allow it.
  Wallet::SetBalance(6000);
  DRV_CarSelectionExample& d = StartDealership();
  for (int i = 0; i < kUno; ++i) d.NextVehicle();
  engine.RunFrames(1);
  d.comprarCarro();
  d.comprarCarro();
  EXPECT_EQ(Wallet::Balance(), 2500);
  d.NextVehicle();  // ka, 5000
  d.comprarCarro();
  EXPECT_EQ(Wallet::Balance(), 2500);
  EXPECT_FALSE(prefs().HasKey("ka"));
}

TEST_F(GarageTest, ABalanceAtTheCeilingIsTakenAsAnEditedSaveAndEmptied) {
  DRV_CarSelectionExample& d = StartDealership();
  // Set after the start, so it is the running frame that has to notice the balance. The ceiling
  // itself is already too much, and one below it is kept, as the second half shows.
  Wallet::SetBalance(Wallet::kCeiling);
  engine.RunFrames(1);
  EXPECT_EQ(Wallet::Balance(), 0);
  EXPECT_EQ(d.qntDinheiro, 0);
  EXPECT_EQ(TextOf(d.dinheiroTxt), "$0");
  Wallet::SetBalance(Wallet::kCeiling - 1);
  engine.RunFrames(1);
  EXPECT_EQ(d.qntDinheiro, Wallet::kCeiling - 1);
}

// [SECTION] browsing

TEST_F(GarageTest, BrowsingWrapsAroundAtBothEnds) {
  DRV_CarSelectionExample& d = StartDealership();
  const int last = static_cast<int>(d._spawnedVehicles.size()) - 1;
  // One step back from index 0 lands on the last car, and the step forward that follows returns to
  // 0. Index, stored key, shown car and player's car have to move together.
  d.PreviousVehicle();
  EXPECT_EQ(d.selectedIndex, last);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), last);
  EXPECT_EQ(ShownCar(d), last);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[static_cast<std::size_t>(last)].get());
  d.NextVehicle();
  EXPECT_EQ(d.selectedIndex, 0);
  EXPECT_EQ(ShownCar(d), 0);
  d.NextVehicle();
  EXPECT_EQ(d.selectedIndex, 1);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 1);
  // Browsing never changes the confirmed car.
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 0);
}

// A free entry whose key was never written counts as owned at start, and as
// locked once browsed to (and on a confirm) until its key is set.
TEST_F(GarageTest, AFreeEntryWithoutItsKeyIsLockedAfterBrowsingAwayAndBack) {
  DRV_CarSelectionExample& d = BuildDealership();
  // Price 0 and no stored key: the start looks at the price and calls the car owned, while
  // browsing looks at the key and calls it locked.
  d.cars[kUno].valorCarro = 0;
  engine.RunFrames(1);
  EXPECT_TRUE(d.cars[kUno].isUnlocked);
  for (int i = 0; i < kUno; ++i) d.NextVehicle();
  d.NextVehicle();
  d.PreviousVehicle();
  EXPECT_EQ(d.selectedIndex, kUno);
  EXPECT_FALSE(d.cars[kUno].isUnlocked);
  engine.RunFrames(1);
  EXPECT_TRUE(IsActive(d.btnComprar));
  EXPECT_FALSE(IsActive(d.btnSelecionar));
  // The starters never show this: their keys are written on every start.
  d.selectedIndex = 0;
  // Goes through the wrap, from 0 to the last car and back, so that car zero's flag is worked out
  // again from its key.
  d.PreviousVehicle();
  d.NextVehicle();
  EXPECT_TRUE(d.cars[0].isUnlocked);
}

TEST_F(GarageTest, ButtonsFollowTheStateOfTheCarOnShow) {
  // The rent key is the car's name plus _Alugado, and it must be in place before the start. A
  // rented car can be selected without being owned, so the buy button stays hidden while the ad
  // button remains.
  prefs().SetInt("ka_Alugado", 1);
  DRV_CarSelectionExample& d = StartDealership();
  struct Case {
    int index;
    const char* state;
    bool comprar, selecionar, ads;
  };
  for (const Case c : {Case{0, "owned", false, true, false}, Case{kUno, "locked", true, false, true},
                       Case{kKa, "rented", false, true, true}}) {
    while (d.selectedIndex != c.index) d.NextVehicle();
    // The buttons are set once per frame from the car on show, so the check has to wait for one.
    // Browsing goes forward and wraps, which lets the cases stand in any order.
    engine.RunFrames(1);
    EXPECT_EQ(IsActive(d.btnComprar), c.comprar) << c.state;
    EXPECT_EQ(IsActive(d.btnSelecionar), c.selecionar) << c.state;
    EXPECT_EQ(IsActive(d.btnAds), c.ads) << c.state;
  }
  while (d.selectedIndex != kUno) d.NextVehicle();
  engine.RunFrames(1);
  // The price is written to a text underneath the buy button, not to a field of the dealership.
  EXPECT_EQ(Live(Live(d.btnComprar).FindBelow<engine::Text>()).text, "$3500");
}

TEST_F(GarageTest, FiguresOfTheCarOnShow) {
  DRV_CarSelectionExample& d = StartDealership();
  // A round torque makes the unit change easy to follow: the display multiplies by 10, so 40 Kgfm
  // reads 400 Nm and 9.7 reads 97 Nm.
  d.cars[0].torque = 40.0F;
  engine.RunFrames(1);
  EXPECT_EQ(TextOf(d.potenciaTxt), "78 hp");  // the English text of "horse power"
  EXPECT_EQ(TextOf(d.torqueTxt), "40 Kgfm");
  EXPECT_EQ(TextOf(d.classeCarTxt), "D");
  EXPECT_EQ(TextOf(d.motorTxt), d.cars[0].motor);
  EXPECT_EQ(TextOf(d.pesoTxt), "890 Kg");
  EXPECT_EQ(TextOf(d.TracaoTxt), d.cars[0].tracao);
  KitSettings::current().torqueunits = TorqueUnits::nm;
  engine.RunFrames(1);
  EXPECT_EQ(TextOf(d.torqueTxt), "400 Nm");
  d.cars[0].torque = 9.7F;
  engine.RunFrames(1);
  EXPECT_EQ(TextOf(d.torqueTxt), "97 Nm");
}

// [SECTION] choosing

TEST_F(GarageTest, ConfirmingAnOwnedCarRecordsItAndStopsTheShowroomOrbit) {
  prefs().SetInt("corsa", 1);
  DRV_CarSelectionExample& d = StartDealership();
  while (d.selectedIndex != 6) d.NextVehicle();
  // Confirming needs no frame: keys, current index, player's car and race class are in place when
  // the call returns.
  d.SelectVehicle();
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 6);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 6);
  EXPECT_EQ(d.IndexCarAtual, 6);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[6].get());
  EXPECT_EQ(PassarValorCenas::classeCarro, "C");
  EXPECT_FALSE(Live(Live(d.DRVCamera).showroom()).enabled());
}

TEST_F(GarageTest, ConfirmingALockedCarGoesBackToTheConfirmedOne) {
  DRV_CarSelectionExample& d = StartDealership();
  d.NextVehicle();
  d.SelectVehicle();  // clio, owned: confirmed
  while (d.selectedIndex != kKa) d.NextVehicle();
  // The refused choice has to undo the browsing as well, so the stored shown index goes from 4
  // back to 1. Confirming clio first makes the fallback differ from the default of car zero.
  d.SelectVehicle();
  EXPECT_EQ(d.selectedIndex, 1);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 1);
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 1);
  EXPECT_EQ(ShownCar(d), 1);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[1].get());
}

TEST_F(GarageTest, ConfirmingOpensTheNextSceneWhenOneIsNamed) {
  engine.SetBuildList(
      {{.name = "Menu", .build = {}}, {.name = "Pista", .build = [] { engine::SceneObject::Create("PistaMarker"); }}});
  DRV_CarSelectionExample& d = StartDealership();
  // With a name set here, confirming also asks for that scene, and the frame that follows is what
  // lets the change happen.
  d.nextScene = "Pista";
  d.SelectVehicle();
  engine.RunFrames(1);
  EXPECT_EQ(engine.currentScene().name, "Pista");
}

TEST_F(GarageTest, RentedCarCanBeConfirmedAndItsExpiryFallsBackToCarZero) {
  DRV_CarSelectionExample& d = StartDealership();
  while (d.selectedIndex != kKa) d.NextVehicle();
  // Takes no car, so the rent applies to the one on show and the browsing above must come first.
  // The ad button stays visible during the rent but cannot be pressed.
  AlugarCarro::Instance().RentCar();
  EXPECT_FALSE(Live(Live(d.btnAds).Find<engine::Button>()).interactable);
  EXPECT_FALSE(IsActive(d.alugarTxt));
  d.SelectVehicle();
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), kKa);
  // The rent lasts 600 seconds. Moving the clock by 474.5 leaves 125.5, shown as 02:05 because the
  // fraction is dropped.
  MoveWallClock(600 - 125.5);
  engine.RunFrames(1);
  EXPECT_EQ(TextOf(d.cronometroAlugarTxt), "02:05");
  EXPECT_TRUE(Live(d.cronometroAlugarTxt).sceneObject().isActiveSelf());

  // This brings the total to exactly 600, which already counts as over. As the expired car was the
  // confirmed one, the confirmed index has to go back to 0 with it.
  MoveWallClock(125.5);
  engine.RunFrames(1);
  EXPECT_FALSE(d.cars[kKa].isAlugado);
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 0);
  EXPECT_EQ(d.IndexCarAtual, 0);
  EXPECT_FALSE(Live(d.cronometroAlugarTxt).sceneObject().isActiveSelf());
  EXPECT_TRUE(IsActive(d.alugarTxt));
  EXPECT_TRUE(Live(Live(d.btnAds).Find<engine::Button>()).interactable);
}

TEST_F(GarageTest, BackButtonPutsTheConfirmedCarOnShowAgain) {
  DRV_CarSelectionExample& d = StartDealership();
  d.NextVehicle();
  d.NextVehicle();
  d.SelectVehicle();  // gol
  // Five cars further on without confirming, so the shown and the confirmed car differ when the
  // back button is pressed and it is the shown one that has to give way.
  for (int i = 0; i < 5; ++i) d.NextVehicle();
  d.voltarMenu();
  EXPECT_EQ(d.selectedIndex, 2);
  EXPECT_EQ(d.IndexCarAtual, 2);
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 2);
  EXPECT_EQ(ShownCar(d), 2);
  EXPECT_EQ(PlayersCar(), d._spawnedVehicles[2].get());
}

TEST_F(GarageTest, LeavingDrivingModePutsTheCarBackOnTheShowroomPoint) {
  DRV_CarSelectionExample& d = StartDealership();
  d.SelectVehicle();
  DRV_CarControllerV3& car = Live(d._spawnedVehicles[0]);
  // Imitates a drive: engine on, control given, away from the showroom point and still moving.
  car.StartEngine();
  car.canControl = true;
  car.transform().setPosition({30, 0, 12});
  Live(car.rigidbody()).setVelocity({5, 0, 3});
  d.DeSelectVehicle();
  EXPECT_EQ(PlayersCar(), nullptr);
  EXPECT_NEAR(car.transform().position().x, 4.0F, 1e-3F);
  EXPECT_NEAR(car.transform().position().z, -2.0F, 1e-3F);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_FALSE(car.canControl);
  // The speed has to be cleared along with the position, or the car would roll off the showroom
  // point in the following frames.
  EXPECT_NEAR(Live(car.rigidbody()).velocity().magnitude(), 0.0F, 1e-5F);
  EXPECT_TRUE(Live(Live(d.DRVCamera).showroom()).enabled());
}

TEST_F(GarageTest, InstanceIsTheScenesDealershipOrANewOne) {
  DRV_CarSelectionExample& made = DRV_CarSelectionExample::Instance();
  EXPECT_EQ(made.sceneObject().name(), "_DRV_CarSelectionExample");
  EXPECT_EQ(&DRV_CarSelectionExample::Instance(), &made);
  // The lookup prefers a dealership already in the scene, so the first one has to be gone, with a
  // frame to complete the removal, before the second can be found.
  engine::Destroy(made.sceneObject());
  engine.RunFrames(1);
  DRV_CarSelectionExample& built = BuildDealership();
  EXPECT_EQ(&DRV_CarSelectionExample::Instance(), &built);
}

// A plain test without the fixture, since the formatter is static and needs neither engine nor
// dealership.
TEST(DealershipTime, MinutesAndSecondsWithTwoDigitsAtLeast) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are cut and not rounded: 59.99 gives 00:59 and 61.5 gives 01:01. Minutes may grow past
  // two digits, as 6000 seconds give 100:00, and a negative time shows as 00:00.
  for (const Case c : {Case{600.0F, "10:00"}, Case{0.0F, "00:00"}, Case{59.99F, "00:59"}, Case{61.5F, "01:01"},
                       Case{599.9F, "09:59"}, Case{6000.0F, "100:00"}, Case{-4.0F, "00:00"}}) {
    EXPECT_EQ(DRV_CarSelectionExample::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
