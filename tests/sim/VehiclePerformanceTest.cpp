// The catalogue's cars on a flat test ground: figures plausible for their
// class, the classes in order, and every upgrade making a lap faster.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "tests/sim/VehicleTestRig.h"

namespace {

// Loaded once, on the first call, and shared from then on by the tests here. It is needed before a
// test body runs, because the names that instantiate CatalogueCar are read from it.
const CarCatalogue& Catalogue() {
  static const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  return catalogue;
}

std::vector<std::string> CarNames() {
  std::vector<std::string> names;
  for (const CarTemplate& car : Catalogue().cars()) names.push_back(car.name);
  return names;
}

// Both ends of each range are inclusive: the tests compare with GE and LE.
struct ClassFigures {
  float quickest0To100;  // seconds
  float slowest0To100;
  float lowestTopSpeed;  // km/h
  float highestTopSpeed;
};

// What cars of each class do on the road.
const std::map<std::string, ClassFigures> kClassFigures = {
    {"D", {12.0F, 18.0F, 140, 175}}, {"C", {8.5F, 13.5F, 165, 200}}, {"B", {7.0F, 11.5F, 190, 235}},
    {"A", {4.0F, 7.0F, 235, 270}},   {"S", {2.8F, 5.5F, 290, 340}},
};

// The parameter is the car's name and not the template, so each test looks its car up again in the
// shared catalogue.
class CatalogueCar : public ::testing::TestWithParam<std::string> {
 protected:
  // Dereferenced without a check, which holds because the parameters come from CarNames() and so
  // from the same catalogue.
  const CarTemplate& car() const { return *Catalogue().Find(GetParam()); }
};

TEST_P(CatalogueCar, AcceleratesStopsAndTopsOutLikeItsClass) {
  // at() throws for a class that has no row, so a class added to the catalogue needs its figures
  // in kClassFigures too.
  const ClassFigures& figures = kClassFigures.at(car().listing.classe);
  VehicleTestRig rig(car());
  const std::optional<float> to100 = rig.TimeToSpeed(100, 30);
  ASSERT_TRUE(to100.has_value());
  EXPECT_GE(*to100, figures.quickest0To100);
  EXPECT_LE(*to100, figures.slowest0To100);
  // This must follow the sprint: the rig keeps its state, so the car brakes from just over 100
  // km/h. From 27.8 m/s, stopping in 30 m means about 12.9 m/s² and in 60 m about 6.4 m/s², which
  // brackets the accepted braking.
  const float stop = rig.StoppingDistance();
  EXPECT_GT(stop, 30.0F);
  EXPECT_LT(stop, 60.0F);

  // A fresh rig, so the run starts from rest and not from where the braking test ended.
  VehicleTestRig flatOut(car());
  const float top = flatOut.TopSpeed(100);
  EXPECT_LE(top, car().tuning.maximumSpeed + 0.5F) << "the top-speed limit holds";
  // With a limit of 185 km/h, for instance, the measured top speed must lie between 177.6 and
  // 185.5.
  EXPECT_GE(top, car().tuning.maximumSpeed * 0.96F) << "and the car has the power to reach it";
  EXPECT_GE(top, figures.lowestTopSpeed);
  EXPECT_LE(top, figures.highestTopSpeed);
}

TEST_P(CatalogueCar, LapsTheOvalOnTheRoad) {
  // One lap is 2 × 200 + 2π × 40, about 651 m. DriveLaps gives up beyond its default of 8 m off
  // the line; the check below is stricter and holds the timed lap to 3 m.
  const std::optional<LapResult> lap = DriveLaps(car(), OvalTrack{.straight = 200, .radius = 40});
  ASSERT_TRUE(lap.has_value()) << "the driver lost the car";
  EXPECT_LT(lap->worstOffLine, 3.0F);
}

// The car's name doubles as the test's name suffix, and GoogleTest accepts only unique names made
// of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Cars, CatalogueCar, ::testing::ValuesIn(CarNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

TEST(CatalogueClasses, FasterClassesAreFasterOnAverage) {
  std::map<std::string, std::vector<float>> to100;
  std::map<std::string, std::vector<float>> laps;
  for (const CarTemplate& car : Catalogue().cars()) {
    VehicleTestRig rig(car);
    // A car that misses 100 km/h counts as 30 s, the whole limit, so it worsens its class's mean
    // instead of dropping out of it.
    to100[car.listing.classe].push_back(rig.TimeToSpeed(100, 30).value_or(30));
    const std::optional<LapResult> lap = DriveLaps(car, OvalTrack{.straight = 150, .radius = 35});
    // DriveLaps stops at 600 s of simulated time, so 1000 is slower than any lap it can return.
    laps[car.listing.classe].push_back(lap ? lap->lapTime : 1000);
  }
  // An empty list gives 0/0, which is NaN, and a comparison with NaN is false. A class in kClasses
  // without a car therefore fails its comparisons instead of passing unnoticed.
  const auto mean = [](const std::vector<float>& v) {
    float sum = 0;
    for (float x : v) sum += x;
    return sum / static_cast<float>(v.size());
  };
  // Takes kClasses as ordered from slowest to fastest and compares neighbours only, hence the
  // start at 1.
  for (std::size_t i = 1; i < CarCatalogue::kClasses.size(); ++i) {
    // The count-and-character constructor turns the class letter into a one-character string, the
    // form of the map keys.
    const std::string slower(1, CarCatalogue::kClasses[i - 1]);
    const std::string faster(1, CarCatalogue::kClasses[i]);
    EXPECT_LT(mean(to100[faster]), mean(to100[slower])) << faster << " against " << slower;
    EXPECT_LT(mean(laps[faster]), mean(laps[slower])) << faster << " against " << slower;
  }
}

// Each upgrade the garage sells, applied alone to a car, against the car as
// it left the factory on the same oval.
struct Upgrade {
  // Used as the test's name suffix, so it must be unique and free of spaces.
  const char* label;
  const char* car;
  // May be null, in which case both laps start from the factory tuning.
  std::function<void(VehicleTuning&)> before;  // the set-up both laps start from
  // Called without a check, so it must be set.
  std::function<void(VehicleTuning&)> after;   // the upgrade
  // Left out, this is OvalTrack's default of 400 m straights and 50 m curves, a lap of about 1114
  // m.
  OvalTrack track = {};
};

// Tight curves for what matters on corner entry and exit; long straights for
// what matters at the top end.
constexpr OvalTrack kTwisty{.straight = 300, .radius = 25};
// A lap of about 1914 m, against about 757 m for kTwisty.
constexpr OvalTrack kFast{.straight = 800, .radius = 50};

class VehicleUpgrade : public ::testing::TestWithParam<Upgrade> {};

TEST_P(VehicleUpgrade, MakesTheLapFaster) {
  const Upgrade& upgrade = GetParam();
  const CarTemplate& car = *Catalogue().Find(upgrade.car);
  // A copy, so the shared catalogue keeps its factory figures for the other tests.
  VehicleTuning stock = car.tuning;
  if (upgrade.before) upgrade.before(stock);
  // Copied after the set-up step, so the two tunings differ by the upgrade alone.
  VehicleTuning upgraded = stock;
  upgrade.after(upgraded);
  // The overload that takes a tuning is needed here; the one taking the car would drive the
  // factory tuning both times.
  const std::optional<LapResult> before = DriveLaps(car.vehicle, stock, upgrade.track);
  const std::optional<LapResult> after = DriveLaps(car.vehicle, upgraded, upgrade.track);
  ASSERT_TRUE(before && after);
  // The gain must exceed 0.02 s, the length of one physics step.
  EXPECT_LT(after->lapTime, before->lapTime - 0.02F) << "stock " << before->lapTime << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Garage, VehicleUpgrade,
    ::testing::Values(
        Upgrade{"MoreTorque", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.maximumTorque += 16; }},
        Upgrade{"MoreTorqueOnAnAwdCar", "Lancer", nullptr, [](VehicleTuning& tuning) { tuning.maximumTorque += 40; }},
        Upgrade{"LessMass", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.mass -= 50; }},
        // The limit only matters where the car reaches it, so both laps run
        // with a limit the straights reach.
        Upgrade{"HigherTopSpeed", "Gol", [](VehicleTuning& tuning) { tuning.maximumSpeed = 100; },
                [](VehicleTuning& tuning) { tuning.maximumSpeed += 10; }},
        Upgrade{"StrongerBrakes", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.brakeTorque *= 1.3F; }, kTwisty},
        // A taller final drive pays where the car runs out of revs: geared
        // short enough to hit the limiter on the straights, it gains.
        Upgrade{"TallerFinalDrive", "Gol", [](VehicleTuning& tuning) { tuning.finalRatio = 5.6F; },
                [](VehicleTuning& tuning) { tuning.finalRatio = 5.0F; }, kFast},
        Upgrade{"QuickerShifts", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.gearShiftingDelay = 0.2F; }},
        Upgrade{"LighterFlywheel", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.engineInertia -= 0.05F; },
                kTwisty},
        Upgrade{"Turbo", "Gol", nullptr, [](VehicleTuning& tuning) { tuning.turbo = true; }}),
    [](const ::testing::TestParamInfo<Upgrade>& param) { return param.param.label; });

TEST(VehicleUpgrades, MoreBrakeTorqueStopsShorterUntilTheTyresGiveUp) {
  const CarTemplate& gol = *Catalogue().Find("Gol");
  std::vector<float> distances;
  for (float factor : {0.8F, 1.0F, 1.2F, 2.5F, 4.0F}) {
    VehicleTuning tuning = gol.tuning;
    tuning.brakeTorque *= factor;
    VehicleTestRig rig(gol.vehicle, tuning);
    // Run only to bring the car to just over 100 km/h; the braking below starts from the speed it
    // leaves.
    rig.TimeToSpeed(100, 30);
    distances.push_back(rig.StoppingDistance());
  }
  EXPECT_GT(distances[0], distances[1]);
  EXPECT_GT(distances[1], distances[2]);
  EXPECT_GT(distances[2], distances[3]);
  // Going from 2.5 to 4 times the torque may change the distance by no more than a tenth.
  EXPECT_NEAR(distances[4], distances[3], 0.1F * distances[3]) << "past the grip, ABS holds the tyres at their best";
}

TEST(VehicleUpgrades, ShorterFinalDriveAcceleratesHarderFromRest) {
  const CarTemplate& gol = *Catalogue().Find("Gol");
  // Builds a new rig for each ratio so that each sprint starts from rest. value() throws, failing
  // the test, if 60 km/h is not reached within 30 s.
  const auto to60 = [&](float ratio) {
    VehicleTuning tuning = gol.tuning;
    tuning.finalRatio = ratio;
    VehicleTestRig rig(gol.vehicle, tuning);
    return rig.TimeToSpeed(60, 30).value();
  };
  // A larger ratio is a shorter gear, so the times must rise as the ratio falls from 4.2 to 3.46.
  EXPECT_LT(to60(4.2F), to60(3.8F));
  EXPECT_LT(to60(3.8F), to60(3.46F));
}

TEST(VehicleUpgrades, NitrousShortensTheSprint) {
  const CarTemplate& gol = *Catalogue().Find("Gol");
  VehicleTuning tuning = gol.tuning;
  // Both sprints have nitrous fitted; only the boost input differs between them.
  tuning.nos = true;
  const auto sprint = [&](bool boost) {
    VehicleTestRig rig(gol.vehicle, tuning);
    float seconds = 0;
    // The body starts at the origin heading along +y, so y is the distance covered. The 60 s bound
    // ends the loop for a car that never gets there; if both runs hit it, the comparison below
    // fails.
    while (rig.body()->GetPosition().y < 400 && seconds < 60) {
      rig.Step(VehicleInput{.throttle = 1, .boost = boost ? 1.0F : 0.0F});
      seconds += kPhysicsStep;
    }
    return seconds;
  };
  EXPECT_LT(sprint(true), sprint(false) - 0.3F);
}

}  // namespace
