// The kit's autopilot lapping the real circuits with the full driving model:
// every layout in both directions with a class-D and a class-S car, upgrades
// that must show on the clock, and the golden determinism check.
//
// Under the sanitizers (or unoptimised) a lap costs many times more, so
// there only one layout's laps run; the optimised build runs them all.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "kit/Autopilot.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "tests/kit/CircuitLapRig.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kEveryLayout = false;
#else
constexpr bool kEveryLayout = true;
#endif
// The layout every build drives, and the one the upgrade and determinism laps use.
constexpr const char* kQuickTrack = "barueri";
constexpr const char* kQuickLayout = "C";

// The first car of a class in the catalogue.
int FirstOfClass(const std::string& classe) {
  const std::vector<CarTemplate>& cars = DRV::CarTemplates();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (cars[i].listing.classe == classe) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no class " << classe << " car in the catalogue";
  return 0;
}

// The templates are the run's: any engine will do to read them.
int ClassDCar() {
  engine::Engine reader{engine::EngineOptions{.persistentPrefs = false}};
  return FirstOfClass("D");
}
int ClassSCar() {
  engine::Engine reader{engine::EngineOptions{.persistentPrefs = false}};
  return FirstOfClass("S");
}

std::size_t LayoutIndex(const TrackGeometry& circuit, const std::string& id) {
  const std::optional<std::size_t> index = circuit.findLayout(id);
  EXPECT_TRUE(index.has_value()) << id;
  return index.value_or(0);
}

// ============================================================================
// Every layout, both directions

struct LapCase {
  LayoutCase layout;
  int direction = 1;
};

void PrintTo(const LapCase& c, std::ostream* out) {
  *out << c.layout.key << " " << c.layout.id << " direction " << c.direction;
}

class AutopilotCircuitLapTest : public testing::TestWithParam<LapCase> {};

TEST_P(AutopilotCircuitLapTest, ClassDAndClassSCarsLapWithoutAWheelOffTheTrack) {
  const LapCase& c = GetParam();
  const TrackGeometry& circuit = LoadedCircuit(c.layout.key);
  double lapOf[2] = {0, 0};
  const int cars[2] = {ClassDCar(), ClassSCar()};
  for (int k = 0; k < 2; ++k) {
    const std::string classe = k == 0 ? "D" : "S";
    SCOPED_TRACE("class " + classe);
    CircuitLapRig rig(circuit, c.layout.layout, c.direction, cars[k]);
    ASSERT_NE(rig.car(), nullptr);
    ASSERT_TRUE(rig.autopilot().driving());
    const LapOutcome lap = rig.DriveLap();
    ASSERT_TRUE(lap.finished) << "over the line and past the checkpoint: " << lap.checkpointPassed;
    EXPECT_EQ(lap.offTrackWheelSteps, 0) << lap.firstOffTrack;
    // A lap at about the pace the driver planned: its plan counts on the
    // pull of first gear all the way, which a small car does not keep.
    const AutopilotDriver& driver = *rig.autopilot().driver();
    const double planned = driver.profile().lapTime(driver.racingLine().path());
    EXPECT_LT(lap.lapSeconds, 1.4 * planned);
    lapOf[k] = lap.lapSeconds;
    RecordProperty("class" + classe + "LapSeconds", std::to_string(lap.lapSeconds));
  }
  EXPECT_LT(lapOf[1], lapOf[0]) << "the class-S car laps faster than the class-D car";
}

std::vector<LapCase> Laps() {
  std::vector<LapCase> cases;
  for (const LayoutCase& layout : AllLayouts()) {
    if (!kEveryLayout && (layout.key != kQuickTrack || layout.id != kQuickLayout)) continue;
    for (const int direction : {1, 2}) cases.push_back({layout, direction});
  }
  return cases;
}

std::string LapName(const testing::TestParamInfo<LapCase>& lap) {
  return lap.param.layout.key + lap.param.layout.id + (lap.param.direction == 1 ? "Original" : "Inverted");
}

INSTANTIATE_TEST_SUITE_P(Circuits, AutopilotCircuitLapTest, testing::ValuesIn(Laps()), LapName);

// ============================================================================
// Upgrades on the clock

LapOutcome QuickLap(int car, const std::function<void(DRV_CarControllerV3&)>& tune = {}) {
  const TrackGeometry& circuit = LoadedCircuit(kQuickTrack);
  CircuitLapRig rig(circuit, LayoutIndex(circuit, kQuickLayout), 1, car, tune);
  return rig.DriveLap();
}

TEST(AutopilotUpgradeTest, MoreTorqueOrLessMassGivesAFasterLap) {
  struct Change {
    const char* what;
    std::function<void(DRV_CarControllerV3&)> tune;
  };
  const Change changes[] = {
      {"30% more torque", [](DRV_CarControllerV3& car) { car.maxEngineTorque *= 1.3F; }},
      {"20% less mass", [](DRV_CarControllerV3& car) { car.rigidbody()->setMass(car.rigidbody()->mass() * 0.8F); }},
  };
  const int car = ClassDCar();
  const LapOutcome stock = QuickLap(car);
  ASSERT_TRUE(stock.finished);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const LapOutcome tuned = QuickLap(car, change.tune);
    ASSERT_TRUE(tuned.finished);
    EXPECT_EQ(tuned.offTrackWheelSteps, 0) << tuned.firstOffTrack;
    // Clearly faster, not a rounding away.
    EXPECT_LT(tuned.lapSeconds, stock.lapSeconds - 1.0) << "stock " << stock.lapSeconds;
  }
}

// ============================================================================
// Determinism

TEST(AutopilotDeterminismTest, TheSameLapTwiceEndsTheSameToTheLastBit) {
  const int car = ClassSCar();
  const LapOutcome first = QuickLap(car);
  const LapOutcome second = QuickLap(car);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(first.lapSeconds), std::bit_cast<std::uint64_t>(second.lapSeconds));
  const auto bits = [](engine::Vector3 v) {
    return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                      std::bit_cast<std::uint32_t>(v.z)};
  };
  EXPECT_EQ(bits(first.finalPosition), bits(second.finalPosition));
  EXPECT_EQ(bits(first.finalVelocity), bits(second.finalVelocity));
}

}  // namespace
