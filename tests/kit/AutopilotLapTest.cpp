// The kit's autopilot lapping the real circuits with the full driving model:
// every layout in both directions with a class-D and a class-S car, upgrades
// that must show on the clock, and the golden determinism check.
//
// Under the sanitizers (or unoptimised) a lap costs many times more, so
// there only one layout's laps run; the optimised build runs them all.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/PartCatalogue.h"
#include "engine/Body.h"
#include "kit/Autopilot.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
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

// Each kind of shop part, with the shipped catalogue's figures and the
// tuning store's setters the shop uses, on the same class-D car and layout.
TEST(AutopilotUpgradeTest, EachEngineWeightFinalDriveAndTyrePartGivesAFasterLap) {
  const PartCatalogue parts = PartCatalogue::LoadDefault();
  const auto level = [&parts](const std::string& key) {
    for (const PartChain& chain : parts.chains) {
      for (const PartListing& part : chain.levels) {
        if (part.nomePeca == key) return part;
      }
    }
    ADD_FAILURE() << "no part " << key;
    return PartListing{};
  };
  using C = DRV_Customization;
  // The engine figures every power part brings (torque step, top speed step).
  const auto engineFigures = [](DRV_CarControllerV3& car, const PartListing& p) {
    C::SetMaximumTorque(&car, p.potenciaPeca + p.torquePeca + 5);
    C::SetMaximumSpeed(&car, p.torquePeca);
  };
  struct Change {
    const char* what;
    std::function<void(DRV_CarControllerV3&)> tune;
  };
  const PartListing remap1 = level("remap1");
  const PartListing remap2 = level("remap2");
  const PartListing peso1 = level("peso1");
  const Change changes[] = {
      {"engine remap1", [&](DRV_CarControllerV3& car) { engineFigures(car, remap1); }},
      {"weight peso1",
       [&](DRV_CarControllerV3& car) { C::SetMass(&car, car.rigidbody()->mass() + peso1.potenciaPeca); }},
      {"final drive remap2 (over remap1)",
       [&](DRV_CarControllerV3& car) {
         engineFigures(car, remap1);
         engineFigures(car, remap2);
         if (car.finalRatio >= 3.8F) C::SetFinalRatio(&car, 3.46F);
       }},
      {"tyres pneu1 and pneu2", [&](DRV_CarControllerV3& car) {
         C::SetSH(&car, true);
         C::SetSHStrength(&car, 0.2F);
       }}};
  const int classD = ClassDCar();
  const LapOutcome stock = QuickLap(classD);
  ASSERT_TRUE(stock.finished);
  RecordProperty("stockLapSeconds", std::to_string(stock.lapSeconds));
  std::printf("lap %s %s: stock %.3f s\n", kQuickTrack, kQuickLayout, stock.lapSeconds);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const LapOutcome tuned = QuickLap(classD, change.tune);
    ASSERT_TRUE(tuned.finished);
    std::printf("lap %s %s: %s %.3f s\n", kQuickTrack, kQuickLayout, change.what, tuned.lapSeconds);
    EXPECT_LT(tuned.lapSeconds, stock.lapSeconds) << "stock " << stock.lapSeconds;
  }
  // The other kinds, for the record only: how much they bring depends on the
  // layout (a gearbox or brake gain may round away on a short lap).
  const PartListing turbo1 = level("turbo1");
  const PartListing escape1 = level("escape1");
  const PartListing freio1 = level("freio1");
  const Change others[] = {
      {"turbo turbo1",
       [&](DRV_CarControllerV3& c) {
         engineFigures(c, turbo1);
         C::SetTurbo(&c, true);
       }},
      {"exhaust escape1", [&](DRV_CarControllerV3& c) { engineFigures(c, escape1); }},
      {"gearbox transmissao1", [&](DRV_CarControllerV3& c) { C::SetGearShiftingDelay(&c, 0.3F); }},
      {"brakes freio1", [&](DRV_CarControllerV3& c) { C::SetMaximumBrake(&c, freio1.potenciaPeca); }},
  };
  for (const Change& change : others) {
    const LapOutcome tuned = QuickLap(classD, change.tune);
    EXPECT_TRUE(tuned.finished) << change.what;
    std::printf("lap %s %s: %s %.3f s\n", kQuickTrack, kQuickLayout, change.what, tuned.lapSeconds);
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
