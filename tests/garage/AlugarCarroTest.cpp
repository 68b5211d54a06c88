/*
 * Checks the ten-minute car rental through what it leaves in the preferences, in the dealership's
 * controls and in the rental component's own answers. A test shows a car, rents it, moves the
 * manual wall clock or makes the component again, and then reads all three. The preferences are
 * what carries a rental over a restart: an end time and a flag for each car, one list of rented
 * cars and the time of the last rental. Time moves both by explicit steps and by 1/60 s for a
 * frame, so expected values depend on how many frames have run. The last test covers the stored
 * time format alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GarageFixture.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "garage/AlugarCarro.h"
#include "garage/DRV_CarSelectionExample.h"
#include "garage/IsoTime.h"
#include "garage/TempoAluguelNoStart.h"
#include "progress/Wallet.h"

namespace {

// The shipped catalogue: uno (index 3) and ka (index 4) are locked cars.
constexpr int kUno = 3;
constexpr int kKa = 4;

// The dealership pointer stays null until Showing() runs. Tests that build or start a dealership
// themselves do not set it, so AdsClickable() needs a Showing() or Rent() first.
class RentalTest : public GarageTest {
 protected:
  // A started dealership showing `index`, and the scene's rental component.
  DRV_CarSelectionExample& Showing(int index) {
    // The first call starts the dealership and later calls reuse it, so several rentals share one.
    // The index must be one that NextVehicle() reaches, or the loop below never ends; going from
    // ka (4) to uno (3) relies on it wrapping round.
    DRV_CarSelectionExample& d = dealership ? *dealership : StartDealership();
    dealership = &d;
    while (d.selectedIndex != index) d.NextVehicle();
    return d;
  }
  // RentCar() takes no car: it rents the one on show, so the right car has to be shown first.
  void Rent(int index) {
    Showing(index);
    AlugarCarro::Instance().RentCar();
  }
  // A restart: the rental component made again from what the store holds.
  AlugarCarro& Restart() {
    if (AlugarCarro* old = AlugarCarro::instance.get()) engine::Destroy(old->sceneObject());
    // This frame also moves the clock by 1/60 s, which exact checks after a restart have to count
    // in.
    engine.RunFrames(1);
    return AlugarCarro::Instance();
  }
  std::string Stored(const std::string& key) { return prefs().GetString(key, "<none>"); }
  // The default -1 tells a flag that was never written from one cleared to 0.
  int Flag(const std::string& car) { return prefs().GetInt(car + "_Alugado", -1); }
  bool AdsClickable() { return Live(Live(Live(dealership).btnAds).Find<engine::Button>()).interactable; }

  DRV_CarSelectionExample* dealership = nullptr;
};

// [SECTION] renting and the countdown

TEST_F(RentalTest, RentingStoresTheEndTimeTheListTheStartAndTheFlag) {
  Showing(kKa);
  // Noon is set after Showing(), so time spent getting to the car is not in the stored values:
  // 12:00:00 plus 600 s gives 12:10:00.
  engine.manualClock()->SetWallClock(kNoon);
  AlugarCarro::Instance().RentCar();
  EXPECT_EQ(Stored("HorarioTerminoAluguel_ka"), "2024-05-01T12:10:00.0000000Z");
  EXPECT_EQ(Stored("UltimaHoraSalva"), "2024-05-01T12:00:00.0000000Z");
  EXPECT_EQ(Stored("CarrosAlugados"), "ka");
  EXPECT_EQ(Flag("ka"), 1);
  EXPECT_TRUE(dealership->cars[kKa].isAlugado);
  EXPECT_FALSE(AdsClickable());
  EXPECT_FALSE(IsActive(dealership->alugarTxt));
  EXPECT_TRUE(Live(dealership->cronometroAlugarTxt).sceneObject().isActiveSelf());
}

TEST_F(RentalTest, TheCountdownEndsAtExactlyZero) {
  Rent(kKa);
  AlugarCarro& rental = AlugarCarro::Instance();
  EXPECT_DOUBLE_EQ(rental.GetRemainingTime("ka"), 600.0);
  MoveWallClock(599);  // 12:09:59
  EXPECT_TRUE(rental.IsCarRented("ka"));
  EXPECT_DOUBLE_EQ(rental.GetRemainingTime("ka"), 1.0);
  MoveWallClock(1);  // 12:10:00: nothing left is over
  // The test runs no frame of its own after the clock moves, so the flag, the end time and the
  // list entry must be cleared by the time these queries return.
  EXPECT_FALSE(rental.IsCarRented("ka"));
  EXPECT_DOUBLE_EQ(rental.GetRemainingTime("ka"), 0.0);
  EXPECT_EQ(Flag("ka"), 0);
  EXPECT_EQ(Stored("HorarioTerminoAluguel_ka"), "<none>");
  EXPECT_FALSE(prefs().HasKey("CarrosAlugados"));
  EXPECT_FALSE(dealership->cars[kKa].isAlugado);
  EXPECT_TRUE(AdsClickable());
}

TEST_F(RentalTest, TheDealershipShowsTheTimeLeftEveryFrame) {
  Rent(kKa);
  MoveWallClock(61);
  engine.RunFrames(1);
  // 600 - 61 - 1/60 leaves about 538.98 s; the part second is cut off, and 538 s is 8 min 58 s.
  EXPECT_EQ(TextOf(dealership->cronometroAlugarTxt), "08:58");
}

TEST_F(RentalTest, TwoRentalsAreListedInOrderAndTheFirstToEndLeavesTheOther) {
  Rent(kKa);
  MoveWallClock(100);
  Rent(kUno);
  // The list keeps the order of renting, not of the catalogue: ka is index 4 and uno index 3.
  EXPECT_EQ(Stored("CarrosAlugados"), "ka,uno");
  // 600 s after its start ka has nothing left, while uno, rented 100 s later, still has 100 s.
  MoveWallClock(500);
  EXPECT_FALSE(AlugarCarro::Instance().IsCarRented("ka"));
  EXPECT_EQ(Stored("CarrosAlugados"), "uno");
  EXPECT_TRUE(AlugarCarro::Instance().IsCarRented("uno"));
  EXPECT_EQ(Flag("uno"), 1);
}

TEST_F(RentalTest, RentingARentedCarStartsItsTenMinutesAgainAndListsItOnce) {
  Rent(kKa);
  MoveWallClock(300);
  AlugarCarro::Instance().RentCar();
  // The 300 s still left are not added to the new rental, which would give 900.
  EXPECT_DOUBLE_EQ(AlugarCarro::Instance().GetRemainingTime("ka"), 600.0);
  EXPECT_EQ(Stored("CarrosAlugados"), "ka");
}

TEST_F(RentalTest, WithoutADealershipNothingIsRentedAndTheMissingCarIsLogged) {
  AlugarCarro::Instance().RentCar();
  EXPECT_TRUE(engine::Log::Contains("Vehicle is missing!", engine::LogLevel::Error));
  EXPECT_FALSE(prefs().HasKey("CarrosAlugados"));
  EXPECT_FALSE(prefs().HasKey("UltimaHoraSalva"));
}

// [SECTION] restarts

TEST_F(RentalTest, ARestartDuringARentalKeepsTheTimeLeft) {
  Rent(kKa);
  MoveWallClock(200);
  AlugarCarro& again = Restart();
  // 600 - 200 leaves 400 s, less the one frame inside Restart(). 1/60 s has no exact decimal form,
  // hence the tolerance.
  EXPECT_NEAR(again.GetRemainingTime("ka"), 400.0 - 1.0 / 60, 1e-6);
  EXPECT_EQ(Flag("ka"), 1);
}

TEST_F(RentalTest, ARestartAfterTheEndClearsTheFlagAndTheListEntry) {
  Rent(kKa);
  Rent(kUno);
  // Restart() is not used here because the clock has to pass the end while no rental component
  // exists; the clean-up then falls to the new one.
  if (AlugarCarro* old = AlugarCarro::instance.get()) engine::Destroy(old->sceneObject());
  engine.RunFrames(1);
  MoveWallClock(600);
  AlugarCarro& again = AlugarCarro::Instance();
  EXPECT_FALSE(again.IsCarRented("ka"));
  EXPECT_EQ(Flag("ka"), 0);
  EXPECT_EQ(Flag("uno"), 0);
  EXPECT_FALSE(prefs().HasKey("CarrosAlugados"));
  EXPECT_FALSE(prefs().HasKey("HorarioTerminoAluguel_ka"));
}

// A listed car whose end time is gone or cannot be read leaves the list
// and stops being rented; it never stays drivable for ever.
TEST_F(RentalTest, AListedCarWithoutAReadableEndTimeIsDroppedAndItsFlagCleared) {
  struct Case {
    const char* what;
    const char* endTime;  // nullptr: no key
  };
  // The last text has the right shape but month 13 and day 45, so checking the digits' places
  // alone would let it through.
  for (const Case c : {Case{"missing", nullptr}, Case{"garbage", "amanha"},
                       Case{"no designator", "2024-05-01T12:05:00"}, Case{"impossible date", "2024-13-45T12:05:00Z"}}) {
    // The empty entry between the commas must vanish as well: what remains is "uno", with no stray
    // comma.
    prefs().SetString("CarrosAlugados", "ka,,uno");
    prefs().SetString("HorarioTerminoAluguel_uno", "2024-05-01T12:05:00.0000000Z");
    prefs().SetInt("ka_Alugado", 1);
    prefs().SetInt("uno_Alugado", 1);
    prefs().DeleteKey("HorarioTerminoAluguel_ka");
    if (c.endTime != nullptr) prefs().SetString("HorarioTerminoAluguel_ka", c.endTime);
    AlugarCarro& rental = Restart();
    EXPECT_EQ(Flag("ka"), 0) << c.what;
    EXPECT_FALSE(prefs().HasKey("HorarioTerminoAluguel_ka")) << c.what;
    EXPECT_EQ(Stored("CarrosAlugados"), "uno") << c.what;
    EXPECT_FALSE(rental.IsCarRented("ka")) << c.what;
    EXPECT_TRUE(rental.IsCarRented("uno")) << c.what;
  }
}

// [SECTION] the clock set back

TEST_F(RentalTest, EveryRollbackCancelsEveryRentalAndLeavesTheCoins) {
  struct Case {
    const char* what;
    std::function<void()> rollBack;
  };
  const Case cases[] = {
      {"one second back while running",
       [this] {
         MoveWallClock(-1);
         engine.RunFrames(1);
       }},
      {"last rental later than now at start, end times still ahead",
       [this] {
         // The clock itself is not moved. Both end times are still ahead, so only the stored last
         // start, later than now, can give the rollback away.
         prefs().SetString("UltimaHoraSalva", "2024-05-01T12:00:30.0000000Z");
         Restart();
       }},
      {"clock back between two runs",
       [this] {
         MoveWallClock(-3600);
         Restart();
       }},
  };
  for (const Case& c : cases) {
    // Only the store is emptied between cases; the dealership and the clock carry on from the case
    // before. The balance is set after the wipe so that each case starts with it.
    prefs().DeleteAll();
    Wallet::SetBalance(1234);
    Rent(kKa);
    Rent(kUno);
    engine.RunFrames(1);
    // Cleared just before the rollback, so a warning from an earlier case cannot satisfy the
    // check.
    engine::Log::Clear();
    c.rollBack();
    EXPECT_TRUE(engine::Log::Contains(AlugarCarro::kWarningRollback, engine::LogLevel::Warning)) << c.what;
    for (const char* car : {"ka", "uno"}) {
      EXPECT_EQ(Flag(car), 0) << c.what << " " << car;
      EXPECT_FALSE(prefs().HasKey(std::string("HorarioTerminoAluguel_") + car)) << c.what;
      EXPECT_FALSE(AlugarCarro::Instance().IsCarRented(car)) << c.what;
      EXPECT_FALSE(dealership->cars[static_cast<std::size_t>(std::string(car) == "ka" ? kKa : kUno)].isAlugado)
          << c.what;
    }
    EXPECT_FALSE(prefs().HasKey("CarrosAlugados")) << c.what;
    // A last start left behind would still be later than the clock and would count as a rollback
    // again at the next start.
    EXPECT_FALSE(prefs().HasKey("UltimaHoraSalva")) << c.what;
    EXPECT_EQ(Wallet::Balance(), 1234) << c.what;
    EXPECT_TRUE(AdsClickable()) << c.what;
  }
}

TEST_F(RentalTest, AnUnreadableLastStartCountsAsNone) {
  Rent(kKa);
  // The text is no time at all, so there is nothing to compare with the clock and the running
  // rental must survive.
  prefs().SetString("UltimaHoraSalva", "ontem");
  AlugarCarro& rental = Restart();
  EXPECT_TRUE(rental.IsCarRented("ka"));
}

TEST_F(RentalTest, ARentalMadeAfterARollbackIsNotCancelledByTheSameRollback) {
  Rent(kKa);
  MoveWallClock(-60);
  engine.RunFrames(1);
  EXPECT_FALSE(AlugarCarro::Instance().IsCarRented("ka"));
  AlugarCarro::Instance().RentCar();
  // Several frames run, so a component still comparing with the time before the rollback would
  // have cancelled the new rental by now.
  engine.RunFrames(10);
  EXPECT_TRUE(AlugarCarro::Instance().IsCarRented("ka"));
}

TEST_F(RentalTest, TimeGoingOnIsNoRollback) {
  Rent(kKa);
  engine::Log::Clear();
  engine.RunFrames(120);
  EXPECT_TRUE(AlugarCarro::Instance().IsCarRented("ka"));
  EXPECT_FALSE(engine::Log::Contains("retrocesso", engine::LogLevel::Warning));
}

// [SECTION] the menu's start and its buttons

// The rental's clean-up runs at its creation, before the dealership reads the
// flags, whichever of the two the scene made first: an ended rental is never
// the confirmed car.
TEST_F(RentalTest, AnEndedRentalIsNotConfirmedAtTheNextMenuStart) {
  prefs().SetString("CarrosAlugados", "ka");
  prefs().SetString("HorarioTerminoAluguel_ka", "2024-05-01T11:59:00.0000000Z");
  prefs().SetInt("ka_Alugado", 1);
  prefs().SetInt("selectedIndexCar", kKa);
  prefs().SetInt("SelectedDRVVehicle2", kKa);
  // Both components exist before the first frame runs, with the dealership made first, which is
  // the harder order for the clean-up to win.
  DRV_CarSelectionExample& d = BuildDealership();
  engine::SceneObject::Create("AlugarCarro").Add<AlugarCarro>();
  engine.RunFrames(1);
  // ka was both the shown and the confirmed car, but its rental ended a minute before noon, so
  // both indices fall back to 0.
  EXPECT_EQ(d.selectedIndex, 0);
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), 0);
  EXPECT_EQ(Flag("ka"), 0);
}

TEST_F(RentalTest, ARunningRentalIsConfirmedAgainAtTheNextMenuStart) {
  prefs().SetString("CarrosAlugados", "ka");
  prefs().SetString("HorarioTerminoAluguel_ka", "2024-05-01T12:05:00.0000000Z");
  prefs().SetInt("ka_Alugado", 1);
  prefs().SetInt("selectedIndexCar", kKa);
  DRV_CarSelectionExample& d = StartDealership();
  EXPECT_EQ(d.selectedIndex, kKa);
  // This key was not set above, so the dealership's start must have written it.
  EXPECT_EQ(prefs().GetInt("SelectedDRVVehicle2", -1), kKa);
}

TEST_F(RentalTest, ThePlayButtonPutsTheRaceBackOnTheConfirmedCar) {
  DRV_CarSelectionExample& d = Showing(1);
  d.SelectVehicle();  // clio confirmed
  while (d.selectedIndex != kKa) d.NextVehicle();
  // Browsing alone already stores the shown car for the race, though clio (1) is still the
  // confirmed one.
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), kKa);
  TempoAluguelNoStart& guard = engine::SceneObject::Create("TempoAluguelNoStart").Add<TempoAluguelNoStart>();
  guard.DRV_CarSelectionExample = d;
  guard.OnEnableBtnJogar();
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 1);
  // Shown and confirmed the same: nothing to put back.
  d.voltarMenu();
  // 7 is neither the shown nor the confirmed index, so it survives only if the guard writes
  // nothing.
  prefs().SetInt("selectedIndexCar", 7);
  guard.OnEnableBtnJogar();
  EXPECT_EQ(prefs().GetInt("selectedIndexCar", -1), 7);
}

TEST_F(RentalTest, OpeningTheShopRefreshesTheRentControlsFromTheStoredFlags) {
  DRV_CarSelectionExample& d = Showing(kKa);
  TempoAluguelNoStart& guard = engine::SceneObject::Create("TempoAluguelNoStart").Add<TempoAluguelNoStart>();
  // The flag is written straight to the store, past RentCar(), so the dealership can learn of it
  // only by reading the flags again.
  prefs().SetInt("ka_Alugado", 1);
  guard.OnEnableBtnLoja();
  EXPECT_TRUE(d.cars[kKa].isAlugado);
  EXPECT_FALSE(AdsClickable());
  EXPECT_TRUE(Live(d.cronometroAlugarTxt).sceneObject().isActiveSelf());
  prefs().SetInt("ka_Alugado", 0);
  guard.OnEnableBtnLoja();
  EXPECT_FALSE(d.cars[kKa].isAlugado);
  EXPECT_TRUE(AdsClickable());
  EXPECT_TRUE(IsActive(d.alugarTxt));
}

// [SECTION] the stored time form

TEST(IsoTimeTest, WritesSevenDigitsAndReadsBackTheSameInstant) {
  const engine::WallTime t = GarageTest::kNoon + std::chrono::microseconds(1234567);
  // 1234567 microseconds are 1.234567 s; the seventh digit is finer than a microsecond and so
  // comes out as 0.
  EXPECT_EQ(IsoTime::Format(t), "2024-05-01T12:00:01.2345670Z");
  EXPECT_EQ(IsoTime::Parse(IsoTime::Format(t)), t);
  // The fraction may be left out when reading, but the text must end in Z: an offset such as
  // +01:00 is refused below.
  EXPECT_EQ(IsoTime::Parse("2024-05-01T12:00:00Z"), GarageTest::kNoon);
  for (const char* bad :
       {"", "Z", "2024-05-01", "2024-05-01T12:00:00.0000000Zx", "2024-05-01T12:00:00+01:00", "2024-02-30T12:00:00Z"}) {
    EXPECT_FALSE(IsoTime::Parse(bad).has_value()) << bad;
  }
}

}  // namespace
