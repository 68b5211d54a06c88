#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "sim/AutopilotDriver.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A kinematic bicycle: the road wheels turn towards the commanded angle with
// a short lag, the tyres give at most grip * g sideways (beyond that the car
// runs wide), the engine's pull fades towards top speed.
struct TestCar {
  const char* name;
  double acceleration;  // m/s² from rest at full throttle
  double topSpeed;      // m/s
  double braking;       // m/s² at full brake
  double grip;          // tyre friction coefficient
  double wheelbase;     // m
  double maxSteer;      // degrees of road-wheel angle at full lock

  [[nodiscard]] AutopilotTuning tuning() const {
    // The driver is set up a little below what the car can do, as a careful
    // driver would be.
    return {.grip = 0.9 * grip,
            .acceleration = acceleration,
            .brakingDecel = 0.8 * braking,
            .topSpeed = topSpeed,
            .wheelbase = wheelbase,
            .maxSteerAngle = maxSteer};
  }
};

constexpr TestCar kSlowCar{"slow", 2.8, 42.0, 6.5, 0.9, 2.45, 35.0};
constexpr TestCar kFastCar{"fast", 7.5, 85.0, 11.0, 1.4, 2.7, 30.0};

struct CarState {
  TrackVec position;
  double heading = 0;  // degrees
  double speed = 0;
  double wheelAngle = 0;  // degrees
};

void step(CarState& car, const TestCar& setup, const AutopilotCommand& command, double dt) {
  constexpr double kSteerLag = 0.08;  // s
  const double wanted = command.steer * setup.maxSteer;
  car.wheelAngle += (wanted - car.wheelAngle) * std::min(1.0, dt / kSteerLag);
  const double pull =
      command.throttle * setup.acceleration * std::max(0.0, 1.0 - std::pow(car.speed / setup.topSpeed, 2));
  car.speed = std::max(0.0, car.speed + (pull - command.brake * setup.braking - 0.1) * dt);
  double yawRate = car.speed * std::tan(radians(car.wheelAngle)) / setup.wheelbase;  // rad/s
  const double maxYawRate = setup.grip * TrackSpeedProfile::kGravity / std::max(car.speed, 0.1);
  yawRate = std::clamp(yawRate, -maxYawRate, maxYawRate);
  car.heading += yawRate * dt * 180.0 / std::numbers::pi;
  car.position = car.position + TrackVec::FromHeading(car.heading) * (car.speed * dt);
}

// The four wheels: front left, front right, rear left, rear right.
std::array<TrackVec, 4> wheels(const CarState& car) {
  const TrackVec forward = TrackVec::FromHeading(car.heading);
  const TrackVec right = forward.right();
  constexpr double kHalfTrack = 0.8;
  constexpr double kHalfBase = 1.3;
  return {
      car.position + forward * kHalfBase - right * kHalfTrack, car.position + forward * kHalfBase + right * kHalfTrack,
      car.position - forward * kHalfBase - right * kHalfTrack, car.position - forward * kHalfBase + right * kHalfTrack};
}

struct LapCase {
  LayoutCase layout;
  int direction = 1;
};

void PrintTo(const LapCase& c, std::ostream* out) {
  *out << c.layout.key << " " << c.layout.id << " direction " << c.direction;
}

class AutopilotLapTest : public testing::TestWithParam<LapCase> {};

// From the grid, over the line (clock starts), past the checkpoint and over
// the line again, every wheel on the asphalt all the way.
TEST_P(AutopilotLapTest, LapsWithoutLeavingTheAsphalt) {
  const LapCase& c = GetParam();
  const TrackGeometry& g = LoadedCircuit(c.layout.key);
  const std::size_t li = c.layout.layout;
  const TrackLayout& layout = g.layout(li);
  const TrackGrid* grid = g.startGrid(li, c.direction);
  ASSERT_NE(grid, nullptr);
  const TrackPath road = g.directedCenterline(li, c.direction);
  const double checkpoint = g.progress(li, c.direction, layout.checkpointS);

  for (const TestCar& setup : {kSlowCar, kFastCar}) {
    SCOPED_TRACE(setup.name);
    AutopilotDriver driver(g, li, c.direction, setup.tuning());
    CarState car{.position = grid->slots[0].position, .heading = grid->slots[0].heading};
    constexpr double kDt = 0.01;
    std::size_t hint = road.project(car.position).segment;
    double previous = road.project(car.position).s;
    int crossings = 0;
    bool checkpointPassed = false;
    double clock = -1;
    double time = 0;
    double curbTime = 0;
    for (; time < 400.0 && crossings < 2; time += kDt) {
      step(car, setup, driver.drive(car.position, car.heading, car.speed), kDt);
      for (const TrackVec wheel : wheels(car)) {
        const TrackSurface surface = g.surfaceAt(li, wheel);
        ASSERT_NE(surface, TrackSurface::OffTrack) << "wheel off the track at (" << wheel.x << ", " << wheel.z
                                                   << ") after " << time << " s at " << car.speed << " m/s";
        if (surface == TrackSurface::Curb) curbTime += kDt / 4;
      }
      const TrackProjection here = road.project(car.position, hint);
      hint = here.segment;
      if (previous > road.length() - 50.0 && here.s < 50.0) {
        ++crossings;
        if (crossings == 1) clock = time;
        if (crossings == 2) {
          EXPECT_TRUE(checkpointPassed) << "the lap ended without passing the checkpoint";
        }
      }
      if (crossings == 1 && previous < checkpoint && here.s >= checkpoint) checkpointPassed = true;
      previous = here.s;
    }
    ASSERT_EQ(crossings, 2) << "no full lap in " << time << " s";
    const double lap = time - clock;
    RecordProperty(std::string(setup.name) + "LapSeconds", std::to_string(lap));
    // A lap at a sensible pace: not slower than a third above the profile's own lap time.
    EXPECT_LT(lap, 1.33 * driver.profile().lapTime(driver.racingLine().path()));
    // Curbs are allowed, but the driver should not live on them.
    EXPECT_LT(curbTime, 0.05 * lap);
  }
}

std::vector<LapCase> allLaps() {
  std::vector<LapCase> cases;
  for (const LayoutCase& layout : AllLayouts()) {
    for (const int direction : {1, 2}) cases.push_back({layout, direction});
  }
  return cases;
}

std::string lapName(const testing::TestParamInfo<LapCase>& lap) {
  return lap.param.layout.key + lap.param.layout.id + (lap.param.direction == 1 ? "Original" : "Inverted");
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, AutopilotLapTest, testing::ValuesIn(allLaps()), lapName);

class AutopilotDriverTest : public testing::Test {
 protected:
  const TrackGeometry& g = LoadedCircuit("barueri");
  AutopilotDriver driver{g, 0, 1, kFastCar.tuning()};
  // A point of the racing line on the main straight, well before its end, and the heading along it.
  TrackVec straight = driver.racingLine().path().pointAt(100.0);
  double along = driver.racingLine().path().tangentAt(100.0).heading();
};

TEST_F(AutopilotDriverTest, PullsAwayStraightFromRest) {
  const AutopilotCommand command = driver.drive(straight, along, 0.0);
  EXPECT_GT(command.throttle, 0.9);
  EXPECT_EQ(command.brake, 0.0);
  EXPECT_LT(std::abs(command.steer), 0.3);
}

TEST_F(AutopilotDriverTest, SteersBackTowardsTheLine) {
  const TrackVec right = TrackVec::FromHeading(along).right();
  const AutopilotCommand fromLeft = driver.drive(straight - right * 3.0, along, 30.0);
  driver.reset();
  const AutopilotCommand fromRight = driver.drive(straight + right * 3.0, along, 30.0);
  EXPECT_GT(fromLeft.steer, 0.0);
  EXPECT_LT(fromRight.steer, 0.0);
  // Facing the wrong way, it turns round at full lock.
  driver.reset();
  EXPECT_EQ(std::abs(driver.drive(straight, along + 180.0, 5.0).steer), 1.0);
}

TEST_F(AutopilotDriverTest, BrakesWhenTooFastForTheCornerAhead) {
  const TrackPath& line = driver.racingLine().path();
  // The slowest point of the lap and a spot 60 m before it.
  std::size_t slowest = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (driver.profile().speed(i) < driver.profile().speed(slowest)) slowest = i;
  }
  const double before = line.s(slowest) - 60.0;
  const AutopilotCommand command = driver.drive(line.pointAt(before), line.tangentAt(before).heading(), 70.0);
  EXPECT_EQ(command.throttle, 0.0);
  EXPECT_GT(command.brake, 0.5);
  EXPECT_LT(driver.targetSpeed(), 70.0);
}

TEST_F(AutopilotDriverTest, ANonFiniteCarStateGetsBrakesAndNoProjection) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    TrackVec position;
    double heading;
    double speed;
  } cases[] = {
      {{kNaN, 0.0}, along, 10.0},
      {{0.0, -kInf}, along, 10.0},
      {straight, kNaN, 10.0},
      {straight, along, kInf},
  };
  for (const auto& c : cases) {
    const AutopilotCommand command = driver.drive(c.position, c.heading, c.speed);
    EXPECT_EQ(command.throttle, 0.0);
    EXPECT_EQ(command.brake, 1.0);
    EXPECT_EQ(command.steer, 0.0);
  }
  // A finite state afterwards is driven as ever.
  EXPECT_GT(driver.drive(straight, along, 0.0).throttle, 0.9);
}

TEST_F(AutopilotDriverTest, OutputsStayInTheirRanges) {
  for (int i = 0; i < 200; ++i) {
    const TrackVec p = straight + TrackVec{std::sin(i * 1.7) * 30.0, std::cos(i * 2.3) * 30.0};
    const AutopilotCommand command = driver.drive(p, i * 37.0, (i % 9) * 10.0);
    ASSERT_GE(command.throttle, 0.0);
    ASSERT_LE(command.throttle, 1.0);
    ASSERT_GE(command.brake, 0.0);
    ASSERT_LE(command.brake, 1.0);
    ASSERT_GE(command.steer, -1.0);
    ASSERT_LE(command.steer, 1.0);
    ASSERT_FALSE(command.throttle > 0 && command.brake > 0);
  }
}

}  // namespace
