// The wheel shops and the game's wheel size and radius rules, on the cars of
// data/cars.json that the rules single out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "appearance/ApplyColor.h"
#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "appearance/RodaOriginalSelecionada.h"
#include "appearance/WheelSizeRules.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_ChangableWheels.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_WheelCollider.h"
#include "kit/FittedWheel.h"
#include "kit/PrefsExtension.h"
#include "progress/Wallet.h"

namespace {

using engine::SceneObject;

const CarTemplate& Template(const std::string& name) {
  for (const CarTemplate& t : DRV::CarTemplates()) {
    if (t.name == name) return t;
  }
  // An unknown name throws, so a misspelled car stops the test at once instead of running it on
  // some other car.
  throw std::runtime_error("no car " + name);
}

// The wheel copies showing under wheel `i` of the car.
std::vector<SceneObject*> Fitted(const DRV_CarControllerV3& car, std::size_t i) {
  std::vector<SceneObject*> out;
  for (engine::Transform* child : car.wheels[i]->wheelModel->transform().children()) {
    SceneObject& o = child->sceneObject();
    // A replaced copy can stay among the children until the next frame, hidden or marked for
    // destruction, and the wheel model may have children that are not fitted wheels. Filtering out
    // both gives a correct answer right after a wheel change, without running a frame.
    if (o.isActiveSelf() && !o.markedForDestroy() && o.Find<FittedWheel>() != nullptr) out.push_back(&o);
  }
  return out;
}

// The wheel model fitted to every wheel of the car, or "" when they differ or none is.
std::string FittedModel(const DRV_CarControllerV3& car) {
  std::string name;
  for (std::size_t i = 0; i < car.wheels.size(); ++i) {
    const auto fitted = Fitted(car, i);
    // More than one visible copy counts as a failure just as none does, so a test comparing the
    // name also proves that the old copy was taken off.
    if (fitted.size() != 1) return {};
    const std::string& m = fitted[0]->Find<FittedWheel>()->modelName;
    if (i > 0 && m != name) return {};
    name = m;
  }
  return name;
}

class WheelRulesTest : public ::testing::Test {
 protected:
  // The rules are installed on this test's own engine, which is a member and so already built at
  // this point. Tests that fit wheels through the kit depend on this for the size and radius
  // corrections.
  WheelRulesTest() { WheelSizeRules::Install(engine); }
  DRV_CarControllerV3& Spawn(const std::string& name) {
    return *DRV::SpawnCar(Template(name), {}, {}, false, false, false);
  }
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
};

// Bounds are open: the figures at the ends of the ranges match nothing.
TEST(WheelSizeRules, ScaleRangesAreOpenAtBothEnds) {
  // The first figure is the scale of the car's own wheel model and the second that of the fitted
  // copy. 1.0425 lies strictly between 1.042 and 1.043 and matches, while the two ends give no
  // amount. A copy at 0.9 gets 0.04, but one at exactly 1 already counts as large and gets 6.
  const struct {
    float model;
    float copy;
    std::optional<float> amount;
  } cases[] = {
      {1.0425F, 0.9F, 0.04F},       {1.0425F, 1.0F, 6.0F},      {1.042F, 0.9F, std::nullopt},
      {1.043F, 0.9F, std::nullopt}, {1.0F, 0.9F, std::nullopt}, {0.9525F, 100.0F, -5.0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(WheelSizeRules::ScaleCorrection(c.model, c.copy), c.amount);
  }
}

// Every size row on a car of the catalogue that triggers it, for a custom
// wheel below scale 1 and one made from a centimetre mesh (scale 100).
TEST_F(WheelRulesTest, EachSizeRowCorrectsTheCarsItNames) {
  // The amounts are added to the scale of the fitted model: on the Celta a 0.9 wheel becomes 0.94
  // and a 100 wheel becomes 106. Clio stands for the cars that no row matches.
  const struct {
    const char* car;
    float small;
    float large;
  } cases[] = {
      {"Gol", -0.04F, -5},   {"PuntoTjet", -0.02F, -1}, {"Celta", 0.04F, 6},  {"Fox", 0.04F, 6},
      {"CivicSi", 0.04F, 6}, {"Astra", 0.02F, 4},       {"Lancer", 0.02F, 4}, {"Mustang", 0.02F, 4},
      {"Focus", 0.02F, 4},   {"R8", 0.05F, 7},          {"Palio", 0.05F, 7},  {"Huracan", 0.05F, 7},
      {"Polo", 0.05F, 7},    {"Uno", 0.09F, 11},        {"GTR", 0.09F, 11},   {"Clio", 0, 0},
  };
  const DRV_ChangableWheels& custom = *DRV_ChangableWheels::Instance();
  const WheelModel& small = *custom.ModelAt(0);  // scale 0.9
  const WheelModel& large = *custom.ModelAt(3);  // scale 100
  // These assertions guard the choice of catalogue entries. If models 0 and 3 no longer lay on
  // either side of scale 1, the two columns of the table would be compared with the wrong wheels.
  ASSERT_LT(small.scale.x, 1);
  ASSERT_GE(large.scale.x, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    DRV_CarControllerV3& car = Spawn(c.car);
    // Both models go onto the same car in turn, so the second result also shows that the
    // correction starts from the model's scale and not from the copy fitted before.
    for (const auto& [model, amount] : {std::pair{&small, c.small}, std::pair{&large, c.large}}) {
      DRV_Customization::ChangeWheels(&car, model, true);
      for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector3 s = Fitted(car, i).at(0)->transform().localScale;
        // Wheels with a positive x position are on the right and are mirrored by a negative x
        // scale. The large wheel on the Celta is -106 there and 106 on the left, while y and z
        // stay positive.
        const bool right = car.wheels[i]->wheelModel->transform().localPosition.x > 0;
        EXPECT_FLOAT_EQ(s.x, (right ? -1.0F : 1.0F) * (model->scale.x + amount));
        EXPECT_FLOAT_EQ(s.y, model->scale.y + amount);
        EXPECT_FLOAT_EQ(s.z, model->scale.z + amount);
      }
    }
    engine::Destroy(car.sceneObject());
    // The car is gone before the next one is spawned, so the cases do not share a scene.
    engine.RunFrames(1);
  }
}

TEST_F(WheelRulesTest, EachRadiusRuleSetsEveryColliderOnTheFirstFitOnly) {
  const struct {
    const char* car;
    std::optional<float> radius;
  } cases[] = {
      {"Celta", 0.323F}, {"Gol", 0.353F},     {"PuntoTjet", 0.363F},  {"Astra", 0.355F},
      {"R8", 0.373F},    {"Huracan", 0.373F}, {"Clio", std::nullopt}, {"M3", std::nullopt},
  };
  const WheelModel& model = *DRV_ChangableWheels::Instance()->ModelAt(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    DRV_CarControllerV3& car = Spawn(c.car);
    // Keeps the radii the car was spawned with. They are expected after the fit without
    // applyRadius, and at the end for cars that no rule names.
    std::vector<float> before;
    for (const auto& w : car.wheels) before.push_back(w->radius);
    DRV_Customization::ChangeWheels(&car, &model, false);  // without applyRadius no rule runs
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(car.wheels[i]->radius, before[i]);
    DRV_Customization::ChangeWheels(&car, &model, true);
    // Fitting again shows that the rule does not feed on its own result: the Celta goes to 0.323
    // at the first fit and stays there at the second.
    DRV_Customization::ChangeWheels(&car, &model, true);  // the new radius matches no rule
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(car.wheels[i]->radius, c.radius.value_or(before[i]));
    engine::Destroy(car.sceneObject());
    engine.RunFrames(1);
  }
}

TEST_F(WheelRulesTest, FactoryWheelsPutBackAreNotResizedButMirroredAndGetTheRadius) {
  // The Celta is a telling choice, because its wheel scale triggers a size row. A resized factory
  // wheel would show 1.04 or 7 instead of 1, while the mirroring and the radius of 0.323 still
  // have to appear.
  DRV_CarControllerV3& car = Spawn("Celta");  // wheel scale 1.0425, collider 1 radius 0.3110247
  WheelShop::PutFactoryWheelsBack(car, 0);
  EXPECT_EQ(FittedModel(car), "RodaCelta");
  for (std::size_t i = 0; i < 4; ++i) {
    const bool right = car.wheels[i]->wheelModel->transform().localPosition.x > 0;
    EXPECT_FLOAT_EQ(Fitted(car, i)[0]->transform().localScale.x, right ? -1.0F : 1.0F);
    EXPECT_EQ(car.wheels[i]->radius, 0.323F);
  }
  EXPECT_EQ(engine.prefs().GetInt("voltarRodaOriginal", -1), 0);
}

// A player's car in the garage with both shops on hidden panels, the paint
// shop's tables built, and a wallet.
class WheelShopTest : public WheelRulesTest {
 protected:
  // The order matters: the paint shop comes before the car, and the car is registered as the
  // player's before a shop opens, since the shops are not handed a car and work on the registered
  // one.
  void SetUp() override {
    paint = &SceneObject::Create("ApplyColor").Add<ApplyColor>();
    car = DRV::SpawnCar(Template(carName), {}, {}, false, false, false);
    engine.RunFrames(1);
    DRV::RegisterPlayerVehicle(*car);
    looks = &SceneObject::Create("PnlPersonalizaçãoEste");
    choice = &SceneObject::Create("PnlRodas");
    custom = &MakeShop<ComprarRoda>("PnlRodaSelection");
    custom->PnlPersonalizaçãoEste = looks;
    custom->PnlRodaSelection = &custom->sceneObject();
    original = &MakeShop<ComprarRodaOriginal>("PnlRodaOriginal");
    original->PnlRodas = choice;
    original->PnlRodaOriginal = &original->sceneObject();
    // Enough money for the purchases in tests that do not set a balance of their own. Tests of the
    // price limit replace it.
    Wallet::SetBalance(10000);
    engine.RunFrames(1);
  }
  template <class Shop>
  Shop& MakeShop(const char* name) {
    SceneObject& panel = SceneObject::Create(name);
    // The panel stays inactive until the slider and both buttons are attached, because opening the
    // shop uses them at once.
    panel.setActive(false);
    Shop& shop = panel.Add<Shop>();
    // The catalogue is loaded by hand at this point because the slider's maximum comes from its
    // size. With n wheels the positions run from 0 to n - 1, so the catalogue must hold at least
    // one wheel.
    shop.LoadCatalogue();
    SceneObject& slider = SceneObject::Create("sliderRoda", &panel.transform());
    auto& s = slider.Add<engine::Slider>();
    s.setMaxValue(static_cast<float>(shop.comprouRodaBluePrint.size() - 1));
    shop.sliderRoda = s;
    shop.btnComprarRoda = &SceneObject::Create("btnComprarRoda", &panel.transform());
    // The argument depends on Shop, so the type of this call is unknown until the template is
    // instantiated, and Add needs the template keyword in front of it.
    SceneObject::Create("Text", &shop.btnComprarRoda->transform()).template Add<engine::Text>();
    shop.btnSelecionar = &SceneObject::Create("btnSelecionar", &panel.transform());
    return shop;
  }
  // Activating the panel opens the shop, and the frame after it lets the work of opening finish
  // before a test looks at the result.
  void Open(WheelShop& shop) {
    shop.sceneObject().setActive(true);
    engine.RunFrames(1);
  }
  void Close(WheelShop& shop) {
    shop.sceneObject().setActive(false);
    engine.RunFrames(1);
  }
  std::string Key(std::string_view suffix) const { return car->sceneObject().name() + std::string(suffix); }
  // Keys begin with the name of the car's scene object, so each car has its own wheel data. A
  // result of -1 means that nothing was stored.
  int Stored(std::string_view suffix) { return engine.prefs().GetInt(Key(suffix), -1); }
  std::string BuyText(const WheelShop& shop) const { return shop.btnComprarRoda->FindBelow<engine::Text>(true)->text; }
  // Leaves the garage and loads the car again with its stored tuning.
  DRV_CarControllerV3& Reload() {
    // The old car is destroyed and a frame is run before the new one is spawned under the same
    // template. The car member then points at the new object, and references to the old car or its
    // wheels must not be used after this call.
    engine::Destroy(car->sceneObject());
    engine.RunFrames(1);
    car = DRV::SpawnCar(Template(carName), {}, {}, false, false, false);
    DRV::RegisterPlayerVehicle(*car);
    DRV_Customization::LoadStats(car);
    engine.RunFrames(5);  // the wheel follows 0.01 s later
    return *car;
  }

  // The default car has a size rule and a radius rule, and its factory wheel is the model
  // RodaCelta that the tests below look for.
  std::string carName = "Celta";
  ApplyColor* paint = nullptr;
  DRV_CarControllerV3* car = nullptr;
  SceneObject* looks = nullptr;
  SceneObject* choice = nullptr;
  ComprarRoda* custom = nullptr;
  ComprarRodaOriginal* original = nullptr;
};

TEST_F(WheelShopTest, OpeningFitsTheFirstWheelAndOffersItForItsPrice) {
  // The value starts at 1 so that the 0 read after opening can only come from the shop.
  engine.prefs().SetInt("voltarRodaOriginal", 1);
  Open(*custom);
  EXPECT_EQ(FittedModel(*car), "RodaPersonalizada00");
  EXPECT_EQ(engine.prefs().GetInt("voltarRodaOriginal", -1), 0);
  EXPECT_EQ(custom->sliderRoda->value(), 0);
  EXPECT_TRUE(custom->btnComprarRoda->isActiveSelf());
  EXPECT_FALSE(custom->btnSelecionar->isActiveSelf());
  EXPECT_EQ(BuyText(*custom), "$" + std::to_string(custom->valorRoda[0]));
  // The slider and the catalogue agree: position i is the wheel with identifier i.
  for (std::size_t i = 0; i < custom->comprouRodaBluePrint.size(); ++i) {
    EXPECT_EQ(custom->comprouRodaBluePrint[i].rodaIdentifierNuvem, static_cast<int>(i));
  }
}

TEST_F(WheelShopTest, TheSliderFitsTheTruncatedPositionAndIgnoresPositionsOutsideTheShop) {
  Open(*custom);
  // The position is set quietly and the handler is called directly, so the wheel changes once,
  // through the call being tested. 2.7 gives wheel 2, where rounding would give 3.
  custom->sliderRoda->SetValueQuietly(2.7F);
  custom->ChangeWheelsBySlider(*custom->sliderRoda);
  EXPECT_EQ(custom->indexRoda, 2);
  EXPECT_EQ(FittedModel(*car), "RodaPersonalizada02");
  EXPECT_EQ(BuyText(*custom), "$" + std::to_string(custom->valorRoda[2]));
  // These are one below the first position, one past the last and one far outside. Index and
  // fitted wheel both stay at 2, and a warning is logged.
  for (const float outside : {-1.0F, static_cast<float>(custom->valorRoda.size()), 1000.0F}) {
    SCOPED_TRACE(outside);
    custom->ChangeWheelsToPosition(outside);
    EXPECT_EQ(custom->indexRoda, 2);
    EXPECT_EQ(FittedModel(*car), "RodaPersonalizada02");
  }
  EXPECT_TRUE(engine::Log::Contains("has no wheel; ignored", engine::LogLevel::Warning));
}

TEST_F(WheelShopTest, BrowsingLeavesOneCopyPerWheel) {
  Open(*custom);
  for (int i = 0; i < 10; ++i) custom->ChangeWheelsToPosition(static_cast<float>(i % 4));
  // The replaced copies are removed by this frame. The check then counts all children, not just
  // visible ones, so hidden leftovers would show up as well.
  engine.RunFrames(1);
  for (const auto& w : car->wheels) EXPECT_EQ(w->wheelModel->transform().childCount(), 1);
}

TEST_F(WheelShopTest, BuyingWithExactlyTheBalanceStoresTheWheelAndAsksForTheUpload) {
  int uploads = 0;
  const engine::EventToken token = WheelShop::WheelDataChanged.Add([&] { ++uploads; });
  Open(*custom);
  custom->ChangeWheelsToPosition(5);
  // The balance is set to exactly the price, the lowest amount that still buys the wheel, and
  // leaves 0.
  Wallet::SetBalance(custom->valorRoda[5]);
  custom->comprarRoda();
  WheelShop::WheelDataChanged.Remove(token);
  EXPECT_EQ(Wallet::Balance(), 0);
  EXPECT_EQ(Stored("rodaPer5"), 1);
  // Ownership and choice are stored apart: rodaPer5 marks wheel 5 as owned, SelectedRoda2 names
  // the chosen custom wheel, and indexSelecionarRoda holds the kind worn, 2 for custom and 1 for
  // original.
  EXPECT_EQ(Stored("SelectedRoda2"), 5);
  EXPECT_EQ(Stored("rodaComprada2"), 1);
  EXPECT_EQ(Stored("indexSelecionarRoda"), 2);
  EXPECT_EQ(uploads, 1);
  EXPECT_FALSE(custom->sceneObject().isActiveSelf());
  EXPECT_TRUE(looks->isActiveSelf());
  // The reload is the real point of this line, since the next check needs the wheel to come back
  // from the store and not from the copy already on the car.
  EXPECT_EQ(Reload().carIdentifierNuvem, 0);
  EXPECT_EQ(FittedModel(*car), "RodaPersonalizada05");
}

TEST_F(WheelShopTest, AShortBalanceBuysNothing) {
  int uploads = 0;
  const engine::EventToken token = WheelShop::WheelDataChanged.Add([&] { ++uploads; });
  Open(*custom);
  custom->ChangeWheelsToPosition(5);
  // One unit below the price, the nearest balance that must fail. Nothing may change: no money
  // taken, no key written, no upload asked for, and the panel stays open.
  Wallet::SetBalance(custom->valorRoda[5] - 1);
  custom->comprarRoda();
  custom->selecionarRoda();  // not owned: not free either
  WheelShop::WheelDataChanged.Remove(token);
  EXPECT_EQ(Wallet::Balance(), custom->valorRoda[5] - 1);
  EXPECT_EQ(Stored("rodaPer5"), -1);
  EXPECT_EQ(Stored("rodaComprada2"), -1);
  EXPECT_EQ(uploads, 0);
  EXPECT_TRUE(custom->sceneObject().isActiveSelf());
}

TEST_F(WheelShopTest, BackPutsTheStoredWheelsOn) {
  // Nothing bought: the factory wheels, uncorrected.
  Open(*custom);
  custom->ChangeWheelsToPosition(3);
  custom->voltarRoda();
  EXPECT_EQ(FittedModel(*car), "RodaCelta");
  // The absolute value removes the mirroring of the right side. A length of 1 shows that the
  // Celta's size correction was not added.
  EXPECT_FLOAT_EQ(std::abs(Fitted(*car, 0)[0]->transform().localScale.x), 1.0F);
  Close(*custom);

  // An original wheel bought: back in the custom shop fits it.
  Open(*original);
  original->ChangeWheelsToPosition(4);
  original->comprarRoda();
  // An original wheel is stored by its short text code, while a custom one is stored by its
  // number.
  EXPECT_EQ(engine.prefs().GetString(Key("SiglaRodaCompradaOriginalSelecionada")), "kaR");
  EXPECT_EQ(Stored("indexSelecionarRoda"), 1);
  EXPECT_TRUE(choice->isActiveSelf());
  Open(*custom);
  custom->ChangeWheelsToPosition(2);
  custom->voltarRoda();
  EXPECT_EQ(FittedModel(*car), "RodaOriginalKa");
  // Going back does the fitting, but the test still closes the panel itself, so that the next Open
  // is a real change from inactive to active.
  Close(*custom);

  // A custom wheel bought too, then the original one selected again: back in
  // either shop fits the original wheel, the kind worn.
  Open(*custom);
  custom->ChangeWheelsToPosition(1);
  custom->comprarRoda();
  Open(*original);
  // The original shop still knows its own last choice, position 4, although a custom wheel was
  // bought in between and is the kind worn now.
  EXPECT_EQ(original->indexRodaAtual, 4);
  original->ChangeWheelsToPosition(4);
  EXPECT_TRUE(original->btnSelecionar->isActiveSelf());
  // The balance is compared before and after because selecting an owned wheel must cost nothing.
  const int balance = Wallet::Balance();
  original->selecionarRoda();
  EXPECT_EQ(Wallet::Balance(), balance);
  EXPECT_EQ(Stored("indexSelecionarRoda"), 1);
  Open(*original);
  // Browsing to position 7 fits another wheel without storing it, so going back has something to
  // undo.
  original->ChangeWheelsToPosition(7);
  original->voltarRoda();
  EXPECT_EQ(FittedModel(*car), "RodaOriginalKa");
  Close(*original);
  Open(*custom);
  custom->voltarRoda();
  EXPECT_EQ(FittedModel(*car), "RodaOriginalKa");
}

TEST_F(WheelShopTest, AReloadFitsTheWheelOfTheKindWorn) {
  Open(*original);
  original->ChangeWheelsToPosition(4);
  original->comprarRoda();
  EXPECT_EQ(Reload().carIdentifierNuvem, 0);
  EXPECT_EQ(FittedModel(*car), "RodaOriginalKa");

  // An owned custom wheel selected afterwards is the one a reload fits.
  Open(*custom);
  custom->ChangeWheelsToPosition(6);
  custom->comprarRoda();
  Open(*original);
  original->ChangeWheelsToPosition(4);
  original->selecionarRoda();
  Open(*custom);
  custom->ChangeWheelsToPosition(6);
  custom->selecionarRoda();
  EXPECT_EQ(Stored("indexSelecionarRoda"), 2);
  Reload();
  EXPECT_EQ(FittedModel(*car), "RodaPersonalizada06");
}

TEST_F(WheelShopTest, AnOwnedWheelShowsItsStoredColourOnTheCar) {
  const engine::Color red{1, 0, 0, 1};
  // The ownership mark is written straight to the store, without a purchase, and is enough to swap
  // the buy button for the select button.
  engine.prefs().SetInt(Key("rodaPer2"), 1);
  // No separator between the wheel identifier and carIdentifierNuvem.
  PrefsExtension::SetColor("2" + std::to_string(car->carIdentifierNuvem) + "ColorRodaPersonalizada", red);
  Open(*custom);
  custom->ChangeWheelsToPosition(2);
  EXPECT_FALSE(custom->btnComprarRoda->isActiveSelf());
  EXPECT_TRUE(custom->btnSelecionar->isActiveSelf());
  const RodaPersonalizadaBluePrint* wheel = paint->CustomWheel(2);
  // The lookup gives a pointer that the next lines dereference, so the test stops here if the
  // paint shop has no wheel 2.
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->materialRodaPerOriginal->color(), red);
  // The colour must reach both the wheel's original material and the one kept for this car, so
  // both are checked.
  EXPECT_EQ(ApplyColor::PerCar(wheel, car->carIdentifierNuvem)->color(), red);
  // Both calls join their two numbers to 112, 1 with 12 and 11 with 2, so they give the same key.
  // Changing how the key is built would leave colours already stored under the old keys unread.
  EXPECT_EQ(ComprarRoda::CustomColourKey("1", 12), ComprarRoda::CustomColourKey("11", 2));
}

}  // namespace
