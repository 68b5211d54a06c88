/*
 * Runs LapTimeManager through whole races and checks its clock, lap count, texts, panels, money,
 * stored best times and board submissions. The fixture sets track, class, start and layout, builds
 * the car, the checkpoint and the line, and lets one frame start the manager. A race then goes
 * through Confirm, a first crossing that starts the clock, and for each lap the checkpoint, some
 * frames and another crossing. RecordingRacingOnline takes the place of the online service and
 * keeps what was sent. The last fixture repeats a race with trigger volumes in place of direct
 * calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RacingFixture.h"
#include "content/CarCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/ScopedService.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "kit/GroundTable.h"
#include "progress/SaveKeys.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/LapTimeManager.h"
#include "racing/RaceIds.h"
#include "tests/racing/RecordingRacingOnline.h"

namespace {

// Frames whose length no minute divides: a lap clock that dropped the part
// above 60 seconds would lose up to one frame's time at every minute.
constexpr double kFrame = 0.28125;

// A race on the line: the player's car (a real kit car, parked far from
// everything), a "colliderMiddle" checkpoint volume, and the line object with
// its lap manager, texts, panels and flag. Crossings are delivered straight to
// the components, as the physics delivers them.
class LapTimeManagerTest : public RacingTest {
 protected:
  // The wallet and the race choice come before BuildRace, because the lap manager loads
  // totaldinheiro when it starts, in the frame BuildRace runs.
  void SetUp() override {
    const CarCatalogue cars = CarCatalogue::LoadDefault();
    ASSERT_FALSE(cars.empty());
    carTemplate_ = cars[0];
    prefs().SetInt(SaveKeys::kQtdDinheiro, 3000);
    ChooseRace("barueri", "A", 1, 2);
    BuildRace();
  }

  // Tests that change the race call BuildRace afterwards, so that the scene starts with the new
  // choice.
  void ChooseRace(const std::string& track, const std::string& classe, int idSpaw, int idTracado) {
    PassarValorCenas::NameMapa = track;
    PassarValorCenas::classeCarro = classe;
    prefs().SetInt(SaveKeys::kIdSpaw, idSpaw);
    prefs().SetInt(SaveKeys::kIdTracado, idTracado);
  }

  // (Re)builds the race scene's objects and lets the lap manager start.
  void BuildRace() {
    // On a rebuild the old scene goes first. The car is not a child of root_, so it is destroyed
    // separately, and one frame completes both before new objects take the same names.
    if (root_ != nullptr) {
      engine::Destroy(*root_);
      engine::Destroy(car->sceneObject());
      engine.RunFrames(1, kFrame);
    }
    // The car waits at z -500, the checkpoint sits at z 500 and the line at the origin, so they do
    // not touch and crossings come from the test.
    car = &DRV_CarControllerV3::Create(carTemplate_, {0, 0, -500}, engine::Quaternion::identity(), "Car");
    body = car->Find<engine::BoxCollider>();
    root_ = &engine::SceneObject::Create("Race");
    engine::SceneObject& middle = engine::SceneObject::Create("colliderMiddle", &root_->transform());
    middle.transform().setPosition({0, 0, 500});
    checkpoint = &middle.Add<engine::BoxCollider>();
    checkpoint->setIsTrigger(true);

    engine::SceneObject& line = engine::SceneObject::Create("LapTimeManager", &root_->transform());
    lap = &line.Add<LapTimeManager>();
    // Pairs each text field with an object name through pointers to members, so that one loop can
    // create and link them all.
    for (auto [field, name] :
         std::initializer_list<std::pair<engine::Ref<engine::Text> LapTimeManager::*, const char*>>{
             {&LapTimeManager::segundosTxt, "segundosTxt"},
             {&LapTimeManager::minutosTxt, "minutosTxt"},
             {&LapTimeManager::bestSegundosTxt, "bestSegundosTxt"},
             {&LapTimeManager::bestMinutosTxt, "bestMinutosTxt"},
             {&LapTimeManager::bestSegundosFinalTxt, "bestSegundosFinalTxt"},
             {&LapTimeManager::bestMinutosFinalTxt, "bestMinutosFinalTxt"},
             {&LapTimeManager::lastSegundosTxt, "lastSegundosTxt"},
             {&LapTimeManager::lastMinutosTxt, "lastMinutosTxt"},
             {&LapTimeManager::voltaAtualTxt, "voltaAtualTxt"},
             {&LapTimeManager::voltaTotalTxt, "voltaTotalTxt"},
             {&LapTimeManager::qntVoltasTxt, "qntVoltasTxt"},
             {&LapTimeManager::qtdDinheiroTxt, "qtdDinheiroTxt"},
         }) {
      lap->*field = &engine::SceneObject::Create(name, &root_->transform()).Add<engine::Text>();
    }
    auto panel = [this](const char* name, bool active) {
      engine::SceneObject& object = engine::SceneObject::Create(name, &root_->transform());
      object.setActive(active);
      return &object;
    };
    lap->painelInicial = panel("painelInicial", true);
    // Begins active so that the manager hiding it at start can be seen. The invalid-lap and final
    // panels begin hidden so that showing them can be seen.
    lap->hudCanvas = panel("hudCanvas", true);
    lap->painelVoltaInvalida = panel("painelVoltaInvalida", false);
    lap->painelFinal = panel("painelFinal", false);
    lap->cameraDestroy = panel("cameraDestroy", true);
    lap->largada = &engine::SceneObject::Create("largada", &root_->transform()).Add<engine::ShapeRenderer>();
    // The fields are linked by now, so start finds a complete scene when it runs in this frame.
    engine.RunFrames(1, kFrame);
  }

  // The manager picks this first wheel for itself at start, so setting tempoInvalido here is how a
  // test leaves the track.
  [[nodiscard]] DRV_WheelCollider& trackedWheel() const { return *car->wheels[0].get(); }
  [[nodiscard]] std::string text(engine::Ref<engine::Text> LapTimeManager::*field) const {
    return (lap->*field).get()->text;
  }
  [[nodiscard]] engine::Color color(engine::Ref<engine::Text> LapTimeManager::*field) const {
    return (lap->*field).get()->color;
  }

  // Works through the chooser's own buttons. Since they stop at 1 and 10, a number outside that
  // range would keep one of these loops running forever.
  void Confirm(int voltas) {
    while (lap->qntVoltas < voltas) lap->aumentarQntVolta();
    while (lap->qntVoltas > voltas) lap->diminuirQntVolta();
    lap->confirmarVolta();
  }
  // One entry of the car's body into the line's volume.
  void Cross() { lap->TriggerEntered(*body); }
  // The car, not the line, takes this entry: it raises isCollisionMiddle, which the next crossing
  // needs and clears.
  void PassCheckpoint() { car->TriggerEntered(*checkpoint); }
  void Drive(int frames) { engine.Advance(frames * kFrame, kFrame); }
  // A lap of `frames` frames through the checkpoint, ending on the line.
  void Lap(int frames, bool offTrack = false) {
    PassCheckpoint();
    // An odd count stays whole, as 101 frames run as 50 and then 51. The off-track mark goes
    // between the halves so that frames still follow it.
    Drive(frames / 2);
    if (offTrack) trackedWheel().tempoInvalido = true;
    Drive(frames - frames / 2);
    Cross();
  }
  // Confirms the laps and crosses the line to start the clock.
  void StartRace(int voltas) {
    // The first crossing counts no lap, so a race of n laps takes n + 1 crossings.
    Confirm(voltas);
    Cross();
  }

  // Uses the race chosen at the moment of the call and puts the start before the layout: barueri,
  // A, start 1 and layout 2 end in barueriA12.
  [[nodiscard]] std::string BestKey(std::string_view prefix) {
    return RaceIds::BestTimeKey(prefix, PassarValorCenas::NameMapa, PassarValorCenas::classeCarro,
                                prefs().GetInt(SaveKeys::kIdSpaw), prefs().GetInt(SaveKeys::kIdTracado));
  }

  // These point into the scene and are replaced by BuildRace. A copy kept from before a rebuild
  // would point to destroyed objects.
  DRV_CarControllerV3* car = nullptr;
  engine::BoxCollider* body = nullptr;
  engine::BoxCollider* checkpoint = nullptr;
  LapTimeManager* lap = nullptr;
  // Every upload and submission is recorded.
  std::shared_ptr<RecordingRacingOnline> online = std::make_shared<RecordingRacingOnline>();
  // Member order matters: online has to exist before it is put in place here and before the two
  // references below bind to its fields.
  engine::ScopedService<RacingOnline> onlineInPlace{engine, online};
  // An alias of the recorder's own list, so boards.clear() empties the record itself.
  std::vector<std::pair<std::string, float>>& boards = online->boards;
  int& conquistaUploads = online->conquistaUploads;

 private:
  CarTemplate carTemplate_;
  engine::SceneObject* root_ = nullptr;
};

// ---------------------------------------------------------------------------
// Before the race

TEST_F(LapTimeManagerTest, StartHoldsTheCarAndShowsTheLapChooser) {
  EXPECT_EQ(LapTimeManager::totaldinheiro, 3000);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(IsActive(lap->hudCanvas));
  EXPECT_TRUE(IsActive(lap->painelInicial));
  // The fixture sets neither this reference nor carController: start found the car and its first
  // wheel in the scene.
  EXPECT_EQ(lap->wheelCollider.get(), &trackedWheel());
  EXPECT_EQ(lap->carController.get(), car);
  EXPECT_EQ(text(&LapTimeManager::qntVoltasTxt), "3 laps");
}

TEST_F(LapTimeManagerTest, LapChooserKeepsOneToTenLaps) {
  // Twelve presses up from 3 would reach 15 and the twelve down from 9 further on would fall below
  // zero. Both stop at the end of the range.
  for (int i = 0; i < 12; ++i) lap->aumentarQntVolta();
  EXPECT_EQ(lap->qntVoltas, 10);
  EXPECT_EQ(text(&LapTimeManager::qntVoltasTxt), "10 laps");
  lap->diminuirQntVolta();
  EXPECT_EQ(text(&LapTimeManager::qntVoltasTxt), "9 laps");
  for (int i = 0; i < 12; ++i) lap->diminuirQntVolta();
  EXPECT_EQ(lap->qntVoltas, 1);
  EXPECT_EQ(text(&LapTimeManager::qntVoltasTxt), "1 lap");
  lap->aumentarQntVolta();
  EXPECT_EQ(text(&LapTimeManager::qntVoltasTxt), "2 laps");
}

TEST_F(LapTimeManagerTest, ConfirmingReleasesTheCarAndStoresTheLapCount) {
  Confirm(5);
  EXPECT_FALSE(IsActive(lap->painelInicial));
  EXPECT_TRUE(IsActive(lap->hudCanvas));
  EXPECT_TRUE(car->canControl);
  EXPECT_EQ(text(&LapTimeManager::voltaTotalTxt), "/5");
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQntVoltas), 5);
}

// ---------------------------------------------------------------------------
// Counting laps

TEST_F(LapTimeManagerTest, FirstCrossingStartsTheClockAndHidesTheFlag) {
  Confirm(3);
  // Time passes after confirming but before the line, and the clock must stay at zero: a lap is
  // timed from the crossing, not from the release of the car.
  Drive(4);
  EXPECT_EQ(lap->segundosLapTime, 0.0F);
  Cross();
  EXPECT_TRUE(lap->startTime);
  EXPECT_FALSE(lap->largada.get()->enabled());
  Drive(8);
  EXPECT_FLOAT_EQ(lap->segundosLapTime, 8 * kFrame);
  // Eight frames of 0.28125 make 2.25 seconds. The seconds text carries its own colon and has no
  // leading zero.
  EXPECT_EQ(text(&LapTimeManager::segundosTxt), ":2.250");
  EXPECT_EQ(text(&LapTimeManager::minutosTxt), "0");
}

TEST_F(LapTimeManagerTest, CrossingWithoutTheCheckpointCountsNothing) {
  StartRace(3);
  Drive(40);
  // Without the checkpoint this crossing neither ends the lap nor resets the clock, so 40 + 4
  // frames add up to 12.375 seconds.
  Cross();
  EXPECT_EQ(lap->voltaAtual, 1);
  EXPECT_TRUE(lap->startTime);
  EXPECT_EQ(text(&LapTimeManager::lastSegundosTxt), "");
  Drive(4);
  EXPECT_FLOAT_EQ(lap->segundosLapTime, 44 * kFrame);  // the clock ran on
}

TEST_F(LapTimeManagerTest, SeveralCollidersCrossingTogetherCountOneLap) {
  StartRace(3);
  PassCheckpoint();
  Drive(100);
  // The first entry uses up isCollisionMiddle, so the other three find it false and count nothing.
  for (int entry = 0; entry < 4; ++entry) Cross();
  EXPECT_EQ(lap->voltaAtual, 2);
  EXPECT_FALSE(car->isCollisionMiddle);
  EXPECT_EQ(text(&LapTimeManager::voltaAtualTxt), "2");
  EXPECT_EQ(text(&LapTimeManager::lastSegundosTxt), ":28.125");
}

TEST_F(LapTimeManagerTest, TheMinuteCarriesTheSecondsAboveSixty) {
  StartRace(3);
  PassCheckpoint();
  // After 213 frames the clock is at 59.90625 and the 214th makes 60.1875. The minute takes 60 of
  // it and 0.1875 stays in the seconds.
  Drive(214);  // 60.1875 s
  EXPECT_EQ(lap->minutosLapTime, 1);
  EXPECT_FLOAT_EQ(lap->segundosLapTime, 0.1875F);
  EXPECT_EQ(text(&LapTimeManager::minutosTxt), "1");
  EXPECT_EQ(text(&LapTimeManager::segundosTxt), ":0.188");
  Drive(18);  // 65.25 s in all
  Cross();
  EXPECT_EQ(text(&LapTimeManager::lastMinutosTxt), "1");
  EXPECT_EQ(text(&LapTimeManager::lastSegundosTxt), ":5.250");
  EXPECT_EQ(lap->bestTimeMinutos, 1);
  EXPECT_FLOAT_EQ(lap->bestTimeSegundos, 5.25F);
  // The total keeps the whole lap in seconds, 60 + 5.25, which is the form the boards receive.
  EXPECT_FLOAT_EQ(lap->bestSegundosLapTimeTotal, 65.25F);
}

TEST_F(LapTimeManagerTest, AnInvalidLapCountsButChangesNoBestAndShowsRed) {
  StartRace(3);
  Lap(150);  // 42.1875 s, clean
  PassCheckpoint();
  Drive(20);
  // A frame has to run after the mark, as the panel and the red clock come from the manager's
  // per-frame check and not from the wheel.
  trackedWheel().tempoInvalido = true;
  Drive(1);
  EXPECT_TRUE(IsActive(lap->painelVoltaInvalida));
  EXPECT_EQ(color(&LapTimeManager::segundosTxt), engine::Color::red());
  EXPECT_EQ(color(&LapTimeManager::minutosTxt), engine::Color::red());
  // The total is held at zero in an invalid lap while the shown clock goes on, as the 22.781
  // seconds below prove.
  EXPECT_EQ(lap->segundosLapTimeTotal, 0.0F);
  Drive(60);  // 81 frames: faster than the clean lap
  Cross();

  // The race moves on to lap 3, but the best stays at 42.1875 although this lap's 22.78125 seconds
  // were shorter.
  EXPECT_EQ(lap->voltaAtual, 3);
  EXPECT_EQ(lap->bestTimeMinutos, 0);
  EXPECT_FLOAT_EQ(lap->bestTimeSegundos, 150 * kFrame);
  EXPECT_FLOAT_EQ(lap->bestSegundosLapTimeTotal, 150 * kFrame);
  EXPECT_EQ(text(&LapTimeManager::lastSegundosTxt), ":22.781");
  EXPECT_EQ(color(&LapTimeManager::lastSegundosTxt), engine::Color::red());
  EXPECT_EQ(color(&LapTimeManager::lastMinutosTxt), engine::Color::red());
  // The crossing also clears the state of the lost lap, so the panel, the wheel's mark and the
  // clock's colour do not carry over into the next one.
  EXPECT_FALSE(IsActive(lap->painelVoltaInvalida));
  EXPECT_FALSE(trackedWheel().tempoInvalido);
  EXPECT_EQ(color(&LapTimeManager::segundosTxt), engine::Color::white());
  EXPECT_EQ(text(&LapTimeManager::bestSegundosTxt), ":42.188");

  Lap(100);  // the next clean lap is white again and the new best
  EXPECT_EQ(color(&LapTimeManager::lastSegundosTxt), engine::Color::white());
  EXPECT_FLOAT_EQ(lap->bestTimeSegundos, 100 * kFrame);
}

TEST_F(LapTimeManagerTest, LeavingTheTrackInTheStepThatCrossesTheLineLosesTheLap) {
  StartRace(2);
  PassCheckpoint();
  Drive(100);
  trackedWheel().tempoInvalido = true;  // no frame ran since
  // The per-frame check cannot have seen the mark, so the crossing has to read the wheel itself.
  // Both bests stay at 0, which stands for no best yet.
  Cross();
  EXPECT_EQ(lap->bestSegundosLapTimeTotal, 0.0F);
  EXPECT_EQ(lap->bestTimeSegundos, 0.0F);
}

TEST_F(LapTimeManagerTest, TheFlagShowsTwoSecondsAfterTheLastLapBegins) {
  StartRace(2);
  // The first crossing hid the flag. Ending lap one of two begins the last lap, and with it the
  // wait for the flag.
  Lap(100);
  Drive(6);  // 1.6875 s
  EXPECT_FALSE(lap->largada.get()->enabled());
  Drive(2);  // 2.25 s
  EXPECT_TRUE(lap->largada.get()->enabled());
}

// ---------------------------------------------------------------------------
// The finish

TEST_F(LapTimeManagerTest, FinishPaysStoresSubmitsAndReports) {
  StartRace(3);
  // The laps take 70.3125, 65.25 and 67.5 seconds. The best is in the middle, so keeping just the
  // first or the last lap would fail.
  Lap(250);
  Lap(232);  // 1:05.250, the best
  Lap(240);

  EXPECT_TRUE(lap->finishedRace);
  EXPECT_FALSE(lap->startTime);
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(IsActive(lap->painelFinal));
  // The reset clock shows two zeros before the point, while a timed lap such as ":5.250" is not
  // padded.
  EXPECT_EQ(text(&LapTimeManager::segundosTxt), ":00.000");
  EXPECT_EQ(text(&LapTimeManager::minutosTxt), "0");
  EXPECT_EQ(text(&LapTimeManager::bestSegundosFinalTxt), ":5.250");
  EXPECT_EQ(text(&LapTimeManager::bestMinutosFinalTxt), "1");

  // Layout B of a three-layout track, 3 laps.
  EXPECT_EQ(lap->qtdDinheiro, 1600);
  EXPECT_EQ(text(&LapTimeManager::qtdDinheiroTxt), "+$1600");
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 4600);

  // Each part of the best is stored twice, as a number and as text. The suffix gives track, class,
  // start 1 and layout 2.
  EXPECT_EQ(prefs().GetInt("BestTimeMinutosIntbarueriA12"), 1);
  EXPECT_EQ(prefs().GetString("BestTimeMinutosbarueriA12"), "1");
  EXPECT_EQ(prefs().GetFloat("BestTimeSegundosFloatbarueriA12"), 5.25F);
  EXPECT_EQ(prefs().GetString("BestTimeSegundosbarueriA12"), "5.250");

  // One lap goes to two boards, one for the layout and direction and one that adds the class, both
  // with the time in whole seconds and fractions, not split into minutes.
  const std::vector<std::pair<std::string, float>> expected{{"barueriBOriginal", 65.25F},
                                                            {"barueriBOriginalClasseA", 65.25F}};
  EXPECT_EQ(boards, expected);
  // The upload happens although this fixture holds no GerenciadorConquistas, so it does not depend
  // on one being in the scene.
  EXPECT_EQ(conquistaUploads, 1);

  // Further entries into the line change nothing but the flag.
  Cross();
  // The entry hides the flag again, and 20 frames, 5.625 seconds, are enough for it to return
  // while the lap clock stays at zero.
  EXPECT_FALSE(lap->largada.get()->enabled());
  Drive(20);
  EXPECT_TRUE(lap->largada.get()->enabled());
  EXPECT_EQ(lap->segundosLapTime, 0.0F);
  EXPECT_EQ(boards.size(), 2U);
}

// A wallet near the integer's end (an edited or restored save) takes the
// reward through the wallet's one policy: it stops at the end, never wraps.
TEST_F(LapTimeManagerTest, TheRewardOfAFullWalletStopsAtTheTopInsteadOfWrapping) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // Start has already loaded 3000, so the wallet is changed in the static field that the finish
  // adds to. The reward of 1600 would go 1500 past the maximum.
  LapTimeManager::totaldinheiro = kTop - 100;
  StartRace(3);
  Lap(250);
  Lap(232);
  Lap(240);
  ASSERT_TRUE(lap->finishedRace);
  EXPECT_EQ(lap->qtdDinheiro, 1600);
  EXPECT_EQ(LapTimeManager::totaldinheiro, kTop);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), kTop);
}

TEST_F(LapTimeManagerTest, RewardAndBoardFollowTheTrackLayoutAndStart) {
  // Layouts 0, 2 and 3 give the letters A, B and C. Starts 1 and 3 give Original, start 2 gives
  // Invertido. The reward is not a flat rate per lap: layout 2 of barueri pays 1600 for three laps
  // here, but 500 for one and 1000 for two in the tests below.
  const struct {
    const char* track;
    int idSpaw;
    int idTracado;
    int voltas;
    int reward;
    const char* board;
  } cases[] = {
      {"saopaulo", 2, 0, 3, 2650, "saopauloAInvertido"}, {"barueri", 1, 2, 3, 1600, "barueriBOriginal"},
      {"mogiGuacu", 3, 3, 1, 500, "mogiGuacuCOriginal"}, {"londrina", 1, 0, 10, 9500, "londrinaAOriginal"},
      {"registro", 2, 3, 2, 1000, "registroCInvertido"},
  };
  for (const auto& c : cases) {
    // Set before BuildRace, where the new lap manager loads the wallet, so that each case counts
    // from 100.
    prefs().SetInt(SaveKeys::kQtdDinheiro, 100);
    ChooseRace(c.track, "S", c.idSpaw, c.idTracado);
    BuildRace();
    // The recorder outlives the rebuilt scene, so the boards of the case before have to be
    // dropped.
    boards.clear();
    StartRace(c.voltas);
    for (int i = 0; i < c.voltas; ++i) Lap(100);
    EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 100 + c.reward) << c.track;
    ASSERT_EQ(boards.size(), 2U) << c.track;
    EXPECT_EQ(boards[0].first, c.board);
    EXPECT_EQ(boards[1].first, std::string(c.board) + "ClasseS");
  }
}

TEST_F(LapTimeManagerTest, StoredBestIsComparedMinutesFirst) {
  // The second case shows why minutes come first: its 5.25 seconds are fewer than 59, yet the lap
  // is slower by its extra minute. In the first case 59.0625 becomes "59.063", so a tie in the
  // last digit rounds up.
  const struct {
    int storedM;
    float storedS;
    int frames;  // the race's only lap
    int expectM;
    float expectS;
    const char* expectMText;
    const char* expectSText;
  } cases[] = {
      {1, 5.0F, 210, 0, 59.0625F, "0", "59.063"},  // stored 1:05.000, race 0:59.0625: both written
      {0, 59.0F, 232, 0, 59.0F, "old", "old"},     // stored 0:59.000, race 1:05.250: nothing written
      {1, 5.0F, 228, 1, 4.125F, "old", "4.125"},   // same minute, better seconds
  };
  for (const auto& c : cases) {
    BuildRace();
    // Written after the scene has started, so the stored best must be read later than start. The
    // texts hold "old" to tell a key that was rewritten from one left alone.
    prefs().SetInt(BestKey(SaveKeys::kBestTimeMinutosInt), c.storedM);
    prefs().SetString(BestKey(SaveKeys::kBestTimeMinutos), "old");
    prefs().SetFloat(BestKey(SaveKeys::kBestTimeSegundosFloat), c.storedS);
    prefs().SetString(BestKey(SaveKeys::kBestTimeSegundos), "old");
    StartRace(1);
    Lap(c.frames);
    EXPECT_EQ(lap->bestTimeMinutosAtual, c.storedM);
    EXPECT_EQ(lap->bestTimeSegundosAtual, c.storedS);
    EXPECT_EQ(prefs().GetInt(BestKey(SaveKeys::kBestTimeMinutosInt)), c.expectM) << c.frames;
    EXPECT_EQ(prefs().GetFloat(BestKey(SaveKeys::kBestTimeSegundosFloat)), c.expectS) << c.frames;
    EXPECT_EQ(prefs().GetString(BestKey(SaveKeys::kBestTimeMinutos)), c.expectMText) << c.frames;
    EXPECT_EQ(prefs().GetString(BestKey(SaveKeys::kBestTimeSegundos)), c.expectSText) << c.frames;
  }
}

TEST_F(LapTimeManagerTest, ABestWhoseSecondsAreExactlyZeroIsNeverStored) {
  StartRace(1);
  // The usual frame length cannot land on a full minute: 213 frames of 0.28125 fall short of 60
  // seconds and 214 go past it.
  PassCheckpoint();
  // Exactly one minute: frames of a quarter second add up without rounding.
  engine.Advance(60.0, 0.25);
  Cross();
  // The best is 1:00.000. Zero seconds is also the value of a best that was not set, so the finish
  // writes none of the BestTime keys for it.
  EXPECT_EQ(lap->bestTimeMinutos, 1);
  EXPECT_EQ(lap->bestTimeSegundos, 0.0F);
  EXPECT_TRUE(prefs().Keys("BestTime").empty());
}

TEST_F(LapTimeManagerTest, ARaceOfOnlyInvalidLapsPaysButStoresSubmitsAndReportsNothing) {
  StartRace(2);
  Lap(100, true);
  Lap(100, true);
  EXPECT_TRUE(lap->finishedRace);
  // Payment depends on finishing, not on valid laps: 3000 + 1000 for two laps. Storing and sending
  // need a best, and here there is none.
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 4000);
  EXPECT_TRUE(prefs().Keys("BestTime").empty());
  EXPECT_TRUE(boards.empty());
  EXPECT_EQ(conquistaUploads, 0);
}

TEST_F(LapTimeManagerTest, TheAchievementRecordIsUploadedOncePerTaskAndRun) {
  // The scene is new in each round, so the memory of an uploaded task has to outlive the lap
  // manager: three finishes give one upload.
  for (int race = 0; race < 3; ++race) {
    BuildRace();
    StartRace(1);
    Lap(100);
  }
  EXPECT_EQ(conquistaUploads, 1);
  ChooseRace("barueri", "A", 2, 2);  // another task
  BuildRace();
  StartRace(1);
  Lap(100);
  EXPECT_EQ(conquistaUploads, 2);
}

TEST_F(LapTimeManagerTest, WithoutOnlineLayerOrAchievementManagerTheFinishStillPaysAndStores) {
  // The plain RacingOnline takes the recorder's place until the end of the test. The fixture holds
  // no achievement manager either, so the 500 for one lap must arrive without help from the two.
  engine::ScopedService<RacingOnline> offline(engine, std::make_shared<RacingOnline>());
  StartRace(1);
  Lap(100);
  EXPECT_TRUE(lap->finishedRace);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 3500);
  EXPECT_EQ(prefs().GetString(BestKey(SaveKeys::kBestTimeSegundos)), "28.125");
}

TEST_F(LapTimeManagerTest, AFinishedRaceCompletesTheAchievementTask) {
  engine::SceneObject& managerObject = engine::SceneObject::Create("GerenciadorConquistas");
  GerenciadorConquistas& manager = managerObject.Add<GerenciadorConquistas>();
  // The map lists no class rows, and the task is still recorded. The manager joins after the lap
  // manager has started, so it must be looked up later than at start.
  manager.mapas.push_back(MapConquistas{.nomeMapa = "barueri", .qtdTracados = 3});
  engine.RunFrames(1, kFrame);
  StartRace(1);
  Lap(100);
  // Here the layout comes before the start, the reverse of the order in the best-time keys.
  EXPECT_EQ(prefs().GetInt("Tarefa_barueri_A_2_1"), 1);
}

// ---------------------------------------------------------------------------
// The first-person camera

TEST_F(LapTimeManagerTest, FirstPersonCameraRemovesItsObject) {
  DRV_Camera& camera = engine::SceneObject::Create("DRV_Camera").Add<DRV_Camera>();
  // Outside first person the call leaves cameraDestroy alone. A frame follows each call because
  // destruction completes there, and the reference then reads as false.
  lap->destruirCameraFps();
  engine.RunFrames(1, kFrame);
  EXPECT_TRUE(lap->cameraDestroy);
  camera.ChangeCamera(CameraMode::FirstPerson);
  lap->destruirCameraFps();
  engine.RunFrames(1, kFrame);
  EXPECT_FALSE(lap->cameraDestroy);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The same race through the physics: the car's body meets the line's and the
// checkpoint's trigger volumes, and its wheels find the ground off the track.

class LapTimeManagerPhysicsTest : public LapTimeManagerTest {
 protected:
  void MoveCarTo(float z) {
    // The car is placed outright and not driven, so it touches nothing between two places. The
    // frames let the physics report what it meets at the new one.
    car->transform().setPosition({0, 0, z});
    engine.RunFrames(2, kFrame);
  }
};

TEST_F(LapTimeManagerPhysicsTest, TriggersCountLapsAndOffTrackGroundInvalidatesThem) {
  // The line gets a volume here because the parent fixture calls TriggerEntered by hand and builds
  // none.
  engine::BoxCollider& line = lap->sceneObject().Add<engine::BoxCollider>();
  line.setSize({30, 2, 1});
  line.setIsTrigger(true);
  engine::SceneObject& grass = engine::SceneObject::Create("Grass");
  grass.transform().setPosition({0, 0, 200});
  engine::BoxCollider& ground = grass.Add<engine::BoxCollider>();
  // The grass lies between the line and the checkpoint, from z 170 to 230. Its centre is 0.1 below
  // its object and the box is 0.2 high, so the top is at height 0.
  ground.setSize({60, 0.2F, 60});
  ground.setCenter({0, -0.1F, 0});
  ground.setIsSurface(true);
  // The wheels tell grass from track by this material, so without it the lap over the grass would
  // not become invalid.
  ground.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kOffTrack));
  Confirm(2);

  MoveCarTo(0);  // onto the line: the clock starts
  EXPECT_TRUE(lap->startTime);
  // The jump to 500 skips the grass around 200, so the first lap stays valid, which the best time
  // above zero confirms.
  MoveCarTo(500);  // through the checkpoint
  EXPECT_TRUE(car->isCollisionMiddle);
  MoveCarTo(0);
  EXPECT_EQ(lap->voltaAtual, 2);
  EXPECT_FALSE(car->isCollisionMiddle);
  EXPECT_GT(lap->bestTimeSegundos, 0.0F);

  MoveCarTo(200);  // all four wheels on the grass
  EXPECT_TRUE(trackedWheel().tempoInvalido);
  EXPECT_TRUE(IsActive(lap->painelVoltaInvalida));
  // The invalid mark has to last through the checkpoint up to the line, where the second lap ends
  // the race and the mark is cleared.
  MoveCarTo(500);
  MoveCarTo(0);
  EXPECT_TRUE(lap->finishedRace);
  EXPECT_FALSE(trackedWheel().tempoInvalido);
  EXPECT_EQ(color(&LapTimeManager::lastSegundosTxt), engine::Color::red());
}

}  // namespace
