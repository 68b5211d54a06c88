/*
 * Puts the part shop and the suspension shop to work on a started dealership and checks the
 * wallet, the stored preferences, the car's figures and the button states after a press. One
 * purchase method serves as a toggle: the first call pays and installs, the next removes, and a
 * further one installs again free of charge. The tests therefore read a figure before the first
 * call and expect it back after the second. Ownership is looked up in the preferences of the car
 * being worked on, so those keys, and not the flags held by a part, decide whether money is taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Body.h"
#include "engine/Log.h"
#include "engine/ScopedService.h"
#include "engine/ui/Button.h"
#include "garage/BtnComprarModf.h"
#include "garage/ComprarModificacao.h"
#include "garage/ComprarSuspensao.h"
#include "kit/DRV_Customization.h"
#include "progress/Wallet.h"
#include "tests/garage/GarageFixture.h"
#include "tests/garage/RecordingGarageServices.h"

namespace {

using Part = ModificacaoCarBluePrint;

// The dealership with its first car on show and made the player's car (its
// stored tuning loaded), and a chain of part buttons.
class ShopTest : public GarageTest {
 protected:
  ShopTest() {
    // The balance goes in before the dealership starts, because a start without a wallet creates
    // one holding 3000 while an existing wallet is left as it is.
    Wallet::SetBalance(100000);
    dealership = &StartDealership();
    car = PlayersCar();
    // Two key prefixes are in use: the part flags and tuning values are stored under this scene
    // object name, the listed figures under the entry's nomeCar. A check built with the wrong one
    // reads a key that was not written.
    name = car->sceneObject().name();
  }

  // A part button on its own, the first of its chain.
  ComprarModificacao& MakePart(const Part& record, ComprarModificacao* previous = nullptr) {
    engine::SceneObject& o = engine::SceneObject::Create(record.nomePeca);
    engine::Button& button = o.Add<engine::Button>();
    ComprarModificacao& part = o.Add<ComprarModificacao>();
    part.modificacao = record;
    // Slot 0 of the list is the part's own button and the later slots are the levels it unlocks.
    // The own button has to go in first, since the link to the previous level reads slot 0.
    part.btnProximasModficacoes.emplace_back(&button);
    if (previous != nullptr) {
      previous->btnProximasModficacoes.emplace_back(&button);
      part.btnModficaoAnterior = previous->btnProximasModficacoes[0].get();
    }
    return part;
  }
  [[nodiscard]] float mass() const { return car->rigidbody()->mass(); }
  // Entry 0 matches the player's car as long as the test stays on the car shown after a fresh
  // start.
  [[nodiscard]] const CarBluePrint& entry() const { return dealership->cars[0]; }

  DRV_CarSelectionExample* dealership = nullptr;
  DRV_CarControllerV3* car = nullptr;
  std::string name;
};

TEST_F(ShopTest, APowerPartRaisesTorqueTopSpeedAndTheShownFiguresAndRemovalTakesThemBack) {
  ComprarModificacao& part = MakePart({.potenciaPeca = 10, .torquePeca = 1, .valorpeca = 500, .nomePeca = "remap1"});
  // The starting figures are read before the first press, so the expectations hold whatever the
  // catalogue gives this car.
  const float torque = car->maxEngineTorque;
  const float top = car->maxspeed;
  const int hp = entry().potencia;
  const float kgfm = entry().torque;
  part.comprarPeca(car);
  // The engine gains the part's power plus its torque plus a fixed 5, while the listed figures
  // below gain just the part's own 10 and 1.
  EXPECT_FLOAT_EQ(car->maxEngineTorque, torque + 16) << "10 + 1 + 5";
  EXPECT_FLOAT_EQ(car->maxspeed, top + 1);
  EXPECT_EQ(entry().potencia, hp + 10);
  EXPECT_FLOAT_EQ(entry().torque, kgfm + 1);
  EXPECT_EQ(prefs().GetInt(entry().nomeCar + "potencia"), hp + 10);
  EXPECT_FLOAT_EQ(prefs().GetFloat(name + "_MaximumTorque"), torque + 16);
  EXPECT_EQ(prefs().GetInt(name + "remap1"), 1);
  EXPECT_EQ(Wallet::Balance(), 100000 - 500);

  // Removal leaves the balance alone and records itself under a second key ending in desinstalado.
  // Reinstalling sets that key back to 0, which is how a bought part that is off the car differs
  // from one not yet bought.
  part.comprarPeca(car);  // uninstall, free
  EXPECT_FLOAT_EQ(car->maxEngineTorque, torque);
  EXPECT_FLOAT_EQ(car->maxspeed, top);
  EXPECT_EQ(entry().potencia, hp);
  EXPECT_EQ(prefs().GetInt(name + "remap1desinstalado"), 1);
  part.comprarPeca(car);  // reinstall, free
  EXPECT_FLOAT_EQ(car->maxEngineTorque, torque + 16);
  EXPECT_EQ(prefs().GetInt(name + "remap1desinstalado"), 0);
  EXPECT_EQ(Wallet::Balance(), 100000 - 500) << "paid once";
}

TEST_F(ShopTest, EachKindChangesItsOwnFiguresAndACycleRestoresThem) {
  struct Case {
    Part part;
    float ratio = 0;  // set before, 0 keeps the car's
    // A negative delay keeps the car's own value. Zero cannot serve as the marker here, because
    // the loop applies a delay of 0 or more.
    float delay = -1;
    // What install must show.
    std::function<void(const DRV_CarControllerV3&, float massBefore)> installed;
  };
  // The part's name picks which figure changes, so the names in this table matter as much as the
  // numbers. For the peso parts the negative potenciaPeca is the weight taken off: -25 makes the
  // car 25 lighter. The remap and transmissao rows first set a ratio or delay from which the
  // expected step is taken, such as 3.8 to 3.46.
  const Case cases[] = {
      {{.potenciaPeca = -25, .nomePeca = "peso1"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float m) { EXPECT_FLOAT_EQ(c.rigidbody()->mass(), m - 25); }},
      {{.potenciaPeca = -50, .nomePeca = "peso2"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float m) { EXPECT_FLOAT_EQ(c.rigidbody()->mass(), m - 50); }},
      {{.potenciaPeca = 10, .torquePeca = 1, .nomePeca = "remap2"},
       3.8F,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.finalRatio, 3.46F); }},
      {{.potenciaPeca = 10, .torquePeca = 1, .nomePeca = "remap3"},
       3.41F,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.finalRatio, 3.26F); }},
      {{.potenciaPeca = 10, .torquePeca = 1, .nomePeca = "remap4"},
       3.12F,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.finalRatio, 3.01F); }},
      {{.potenciaPeca = -1, .torquePeca = -1, .nomePeca = "transmissao1"},
       0,
       0.3F,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.gearShiftingDelay, 0.25F); }},
      {{.potenciaPeca = -1, .torquePeca = -2, .nomePeca = "transmissao2"},
       0,
       0.3F,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.gearShiftingDelay, 0.2F); }},
      {{.potenciaPeca = -2, .torquePeca = -2, .nomePeca = "pneu2"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_EQ(c.steerHelperLinearVelStrength, 0.2F); }},
      {{.potenciaPeca = 20, .torquePeca = 3, .nomePeca = "turbo1"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_TRUE(c.useTurbo); }},
      {{.potenciaPeca = 6, .torquePeca = 0.5F, .nomePeca = "escape2"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_TRUE(c.useExhaustFlame); }},
      {{.potenciaPeca = 0, .nomePeca = "nitro"},
       0,
       -1,
       [](const DRV_CarControllerV3& c, float) { EXPECT_TRUE(c.useNOS); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part.nomePeca);
    if (c.ratio != 0) DRV_Customization::SetFinalRatio(car, c.ratio);
    if (c.delay >= 0) DRV_Customization::SetGearShiftingDelay(car, c.delay);
    // Both helpers start at 0.1 so that the 0.2 expected from pneu2 is a visible change and not a
    // value left by the car or an earlier row.
    car->steerHelperLinearVelStrength = car->steerHelperAngularVelStrength = 0.1F;
    const float before = mass();
    const float torque = car->maxEngineTorque;
    ComprarModificacao& part = MakePart(c.part);
    part.comprarPeca(car);
    c.installed(*car, before);
    part.comprarPeca(car);
    // The same car goes through the whole table, so each row has to hand it back with its torque
    // and mass restored and the three extras off, or the next row would start from altered
    // figures.
    EXPECT_FLOAT_EQ(car->maxEngineTorque, torque);
    EXPECT_FLOAT_EQ(mass(), before);
    EXPECT_FALSE(car->useTurbo || car->useNOS || car->useExhaustFlame);
  }
  // Uninstall columns that do not mirror install exactly.
  ComprarModificacao& remap3 = MakePart({.potenciaPeca = 1, .nomePeca = "remap3"});
  // Same names as in the table, already bought and removed there: the first press installs again
  // and the second removes.
  DRV_Customization::SetFinalRatio(car, 3.41F);
  remap3.comprarPeca(car);
  remap3.comprarPeca(car);
  EXPECT_EQ(car->finalRatio, 3.46F) << "3.41 installs to 3.26 and comes back as 3.46";
  ComprarModificacao& gearbox = MakePart({.potenciaPeca = -1, .torquePeca = -1, .nomePeca = "transmissao1"});
  // The result depends on the delay found at install: the table's 0.3 went to 0.25, while 0.5 goes
  // to 0.3 here. Removal then turns 0.3 into 0.4, so the original 0.5 does not come back.
  DRV_Customization::SetGearShiftingDelay(car, 0.5F);
  gearbox.comprarPeca(car);
  EXPECT_EQ(car->gearShiftingDelay, 0.3F);
  gearbox.comprarPeca(car);
  EXPECT_EQ(car->gearShiftingDelay, 0.4F);
}

TEST_F(ShopTest, Remap4DoesNothingOnAnAwdCarAndRemap2SparesTheTwoExemptCars) {
  ComprarModificacao& remap4 = MakePart({.potenciaPeca = 1, .nomePeca = "remap4"});
  car->driveMode = DriveMode::AWD;
  DRV_Customization::SetFinalRatio(car, 3.26F);
  remap4.comprarPeca(car);
  EXPECT_EQ(car->finalRatio, 3.26F);
  // Both halves share one car, so the drive mode is changed again before remap2 is tried.
  car->driveMode = DriveMode::FWD;

  ComprarModificacao& remap2 = MakePart({.potenciaPeca = 1, .nomePeca = "remap2"});
  DRV_Customization::SetFinalRatio(car, 3.9F);
  // The exemption is tied to the scene object's name, hence the renaming. The fixture's own copy
  // of the name keeps the old text, so keys built from it would no longer belong to this car.
  car->sceneObject().setName("Astra(Clone)");
  remap2.comprarPeca(car);
  EXPECT_EQ(car->finalRatio, 3.46F);
  remap2.comprarPeca(car);
  EXPECT_EQ(car->finalRatio, 3.46F) << "the exempt car keeps its ratio on removal";
}

TEST_F(ShopTest, AnEqualBalanceBuysAndOneCoinShortChangesNothing) {
  for (const int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    // The part name carries the loop value, p0 and then p1. With a shared name the second round
    // would find the part already bought and would not try the balance of 699 against the price of
    // 700.
    ComprarModificacao& part =
        MakePart({.potenciaPeca = 5, .torquePeca = 1, .valorpeca = 700, .nomePeca = "p" + std::to_string(shortBy)});
    Wallet::SetBalance(700 - shortBy);
    const float torque = car->maxEngineTorque;
    part.comprarPeca(car);
    EXPECT_EQ(Wallet::Balance(), shortBy == 0 ? 0 : 699);
    // An installed part adds 5 + 1 + 5 = 11. The base was read again in this round, so the gain
    // from p0 is already in it when p1 is refused.
    EXPECT_EQ(car->maxEngineTorque, shortBy == 0 ? torque + 11 : torque);
    EXPECT_EQ(prefs().HasKey(name + part.modificacao.nomePeca), shortBy == 0);
  }
}

TEST_F(ShopTest, AnAbortedPurchaseLeavesNoPaymentForTheNextPart) {
  ComprarModificacao& dear = MakePart({.potenciaPeca = 5, .valorpeca = 5000, .nomePeca = "dear"});
  ComprarModificacao& other = MakePart({.potenciaPeca = 5, .valorpeca = 5000, .nomePeca = "other"});
  // One coin short for either part. If the refused first attempt left anything behind that counted
  // as payment, the second part would be installed and its key written.
  Wallet::SetBalance(4999);
  dear.comprarPeca(car);
  other.comprarPeca(car);
  EXPECT_FALSE(prefs().HasKey(name + "other"));
  EXPECT_EQ(Wallet::Balance(), 4999);
}

TEST_F(ShopTest, InstallAndRemovalCyclesNeverDrainAFigureBeyondTheStepLimits) {
  // Steps at or above each limit are ignored on the way in.
  ComprarModificacao& big = MakePart({.potenciaPeca = 45, .torquePeca = 60, .nomePeca = "big"});
  // For a brake part potenciaPeca is the braking step. 500 is too large to be applied, whereas the
  // 150 of freio1 in a later test is.
  ComprarModificacao& brake = MakePart({.potenciaPeca = 500, .torquePeca = 1, .nomePeca = "freio9"});
  const float torque = car->maxEngineTorque;
  const float top = car->maxspeed;
  const float brakes = car->brakeTorque;
  const int hp = entry().potencia;
  // Three rounds make a one-sided step add up: if removal subtracted what install had ignored, the
  // figures would sink further with each round.
  for (int i = 0; i < 3; ++i) {
    big.comprarPeca(car);
    EXPECT_EQ(car->maxEngineTorque, torque);
    EXPECT_EQ(entry().potencia, hp + 45) << "the shown power still changes";
    big.comprarPeca(car);
    brake.comprarFreio(car);
    brake.comprarFreio(car);
  }
  // Exact comparison is right here, since a figure that was not touched keeps its very value and
  // needs no rounding allowance.
  EXPECT_EQ(car->maxEngineTorque, torque);
  EXPECT_EQ(car->maxspeed, top);
  EXPECT_EQ(car->brakeTorque, brakes);
  EXPECT_EQ(entry().potencia, hp);
}

TEST_F(ShopTest, ABrakePartChangesOnlyTheBrakes) {
  ComprarModificacao& brake = MakePart({.potenciaPeca = 150, .torquePeca = 1, .valorpeca = 800, .nomePeca = "freio1"});
  const float brakes = car->brakeTorque;
  const float torque = car->maxEngineTorque;
  // Brake parts go through their own method. The torquePeca of 1 must not reach the engine,
  // although the same field raises engine torque when a part is bought through comprarPeca.
  brake.comprarFreio(car);
  EXPECT_FLOAT_EQ(car->brakeTorque, brakes + 150);
  EXPECT_EQ(car->maxEngineTorque, torque);
  brake.comprarFreio(car);
  EXPECT_FLOAT_EQ(car->brakeTorque, brakes);
}

TEST_F(ShopTest, LevelsUnlockInOrderThroughTheirButtons) {
  ComprarModificacao& first = MakePart({.potenciaPeca = 5, .nomePeca = "l1"});
  ComprarModificacao& second = MakePart({.potenciaPeca = 5, .nomePeca = "l2"}, &first);
  // Shown sets the buttons from the stored state, and it has to run on both levels before the
  // first check.
  first.Shown();
  second.Shown();
  engine::Button& secondButton = *first.btnProximasModficacoes[1].get();
  EXPECT_FALSE(secondButton.interactable) << "not bought yet: the next level waits";
  first.comprarPeca(car);
  EXPECT_TRUE(secondButton.interactable);
  second.comprarPeca(car);
  // The lower level's button is switched off while the upper one is installed, so levels come off
  // in reverse order: second, then first.
  EXPECT_FALSE(first.btnProximasModficacoes[0]->interactable) << "an installed level under the next one stays";
  second.comprarPeca(car);
  EXPECT_TRUE(first.btnProximasModficacoes[0]->interactable);
  first.comprarPeca(car);
  // Owning the second level is not enough to keep its button on. It was bought above, yet it locks
  // again once the level below it is removed.
  EXPECT_FALSE(secondButton.interactable);
  EXPECT_EQ(first.btnProximasModficacoes[0]->colors.normalColor, ComprarModificacao::kRemovedColor);
}

TEST_F(ShopTest, FlagsAreThoseOfTheCarWorkedOnAndAMissingPartOrCarIsLogged) {
  ComprarModificacao& part = MakePart({.potenciaPeca = 5, .valorpeca = 100, .nomePeca = "x"});
  part.comprarPeca(car);
  // Clearing the part's own flag imitates a button last used with another car. The next press must
  // look the flag up for this car and remove the part without charging.
  part.modificacao.isComprado = false;  // a stale copy from another car
  part.comprarPeca(car);
  EXPECT_EQ(Wallet::Balance(), 100000 - 100) << "never charged twice";
  engine::Log::Clear();
  BtnComprarModf& buy = engine::SceneObject::Create("BtnComprarModf").Add<BtnComprarModf>();
  // The buy button acts on the part held in this shared static, so clearing it stands for pressing
  // buy with nothing picked.
  ComprarModificacao::SetComprarModificacao2(nullptr);
  buy.btnCompra();
  EXPECT_TRUE(engine::Log::Contains("Modificacao is missing!", engine::LogLevel::Error));
  part.comprarPeca(nullptr);
  EXPECT_TRUE(engine::Log::Contains("Vehicle is missing!", engine::LogLevel::Error));
}

TEST_F(ShopTest, TheInfoShowsWhatTheButtonWillDo) {
  BtnComprarModf& buy = engine::SceneObject::Create("BtnComprarModf").Add<BtnComprarModf>();
  engine::Text& caption = engine::SceneObject::Create("infoPecaTxt").Add<engine::Text>();
  buy.infoPecaTxt = &caption;
  ComprarModificacao& part = MakePart({.potenciaPeca = 10, .torquePeca = 1, .valorpeca = 900, .nomePeca = "r"});
  part.potenciaPecaTxt = &engine::SceneObject::Create("potenciaPecaTxt").Add<engine::Text>();
  part.valorPecaTxt = &engine::SceneObject::Create("valorPecaTxt").Add<engine::Text>();
  part.torquePecatxt = &engine::SceneObject::Create("torquePecatxt").Add<engine::Text>();
  // Checking a part makes it the current one, which the buy button later works on, and fills in
  // the texts. It has to come before btnCompra.
  part.verificarModificacao(&part);
  EXPECT_EQ(ComprarModificacao::ComprarModificacao2(), &part);
  EXPECT_EQ(caption.text, "BUY THIS PART");
  EXPECT_EQ(part.potenciaPecaTxt->text, "+10 hp");
  EXPECT_EQ(part.valorPecaTxt->text, "$900");
  EXPECT_EQ(part.torquePecatxt->text, "+1 Kgfm");
  buy.btnCompra();
  // The part is installed now, so a second check describes a removal: the caption changes and the
  // power sign turns from +10 to -10.
  part.verificarModificacao(&part);
  EXPECT_EQ(caption.text, "UNINSTALL PART");
  EXPECT_EQ(part.potenciaPecaTxt->text, "-10 hp");
  EXPECT_EQ(part.potenciaPecaTxt->color, ComprarModificacao::kUninstallTextColor);
  EXPECT_EQ(part.valorPecaTxt->text, "");
}

// ============================================================================
// The suspension shop

class SuspensionTest : public ShopTest {
 protected:
  SuspensionTest() {
    shop.painelComprarSusp = &engine::SceneObject::Create("painelComprarSusp");
    shop.painelConfigSusp = &engine::SceneObject::Create("painelConfigSusp");
    shop.pnlPersonalizaçãoEste = &engine::SceneObject::Create("pnlPersonalizacaoEste");
    // Both panels start closed so that finding one open later proves the shop opened it.
    Live(shop.painelComprarSusp).setActive(false);
    Live(shop.painelConfigSusp).setActive(false);
  }
  std::shared_ptr<RecordingGarageServices> uploads = std::make_shared<RecordingGarageServices>();
  // Declared after uploads because members are built in declaration order and this one is handed
  // that pointer. The dealership has already started in the base constructor by then.
  engine::ScopedService<GarageServices> fake{engine, uploads};
  ComprarSuspensao& shop = engine::SceneObject::Create("ComprarSuspensao").Add<ComprarSuspensao>();
};

TEST_F(SuspensionTest, AnEqualBalanceBuysOnceAndOpensTheSettings) {
  Wallet::SetBalance(ComprarSuspensao::kDefaultPrice);
  shop.suspensao();
  EXPECT_TRUE(Live(shop.painelComprarSusp).isActiveSelf());
  shop.comprarSuspensao();
  // The upload count is the telling check here: it stays at 1 if the second tap ends before the
  // purchase steps.
  shop.comprarSuspensao();  // a second tap
  EXPECT_EQ(Wallet::Balance(), 0);
  EXPECT_EQ(uploads->carUploads, 1);
  EXPECT_EQ(prefs().GetInt(entry().nomeCar + "suspensao"), 1);
  EXPECT_TRUE(Live(shop.painelConfigSusp).isActiveSelf());
  EXPECT_FALSE(Live(shop.pnlPersonalizaçãoEste).isActiveSelf());
}

TEST_F(SuspensionTest, EachCarHasItsOwnFlagEvenWhenBrowsedToWithThePanelOpen) {
  Wallet::SetBalance(10000);
  shop.comprarSuspensao();
  dealership->NextVehicle();  // the panel stays open
  // The shop still holds the state of the first car, for which the suspension was bought. It must
  // look up the flag of the car now on show, or the second car would get its suspension free.
  shop.comprarSuspensao();
  EXPECT_EQ(Wallet::Balance(), 10000 - 2 * ComprarSuspensao::kDefaultPrice) << "the second car pays for its own";
  dealership->PreviousVehicle();
  shop.comprarSuspensao();
  EXPECT_EQ(Wallet::Balance(), 10000 - 2 * ComprarSuspensao::kDefaultPrice) << "the first car owns it already";
  Wallet::SetBalance(ComprarSuspensao::kDefaultPrice - 1);
  // Two steps on from the first car reach the third, which has not bought anything. The flag has
  // to turn false again and the balance, one short of the price, has to stay.
  dealership->NextVehicle();
  dealership->NextVehicle();
  shop.comprarSuspensao();
  EXPECT_EQ(Wallet::Balance(), ComprarSuspensao::kDefaultPrice - 1);
  EXPECT_FALSE(shop.comprouSuspensao);
}

}  // namespace
