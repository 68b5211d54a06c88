// A car of the kit on a real circuit laid by the kit's builder: what its
// wheels find under them, and the trigger events its colliders raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "kit/Autopilot.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "tests/kit/CircuitLapRig.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

constexpr const char* kTrack = "barueri";

// Remembers every trigger event its object hears, with the other collider.
class TriggerLog final : public engine::Component {
 public:
  std::vector<engine::Collider*> entered;
  void TriggerEntered(engine::Collider& other) override { entered.push_back(&other); }
};

engine::Vector3 Ground3(TrackVec p) { return {static_cast<float>(p.x), 0.01F, static_cast<float>(p.z)}; }

// A place well away from every road of the circuit, on the grass between the
// road and the barriers: the layout's centerline pushed out sideways until a
// car-sized patch around it is off every layout.
std::optional<TrackGridSlot> OnTheGrass(const TrackGeometry& circuit) {
  const TrackPath road = circuit.directedCenterline(0, 1);
  const double out = circuit.halfWidth() + circuit.curbWidth() + 6.0;
  for (double s = 0; s < road.length(); s += 25.0) {
    for (const double side : {1.0, -1.0}) {
      const TrackVec p = road.pointAt(s) + road.tangentAt(s).right() * (side * out);
      bool clear = true;
      for (std::size_t layout = 0; layout < circuit.layouts().size() && clear; ++layout) {
        for (const TrackVec d : {TrackVec{4, 4}, TrackVec{-4, 4}, TrackVec{4, -4}, TrackVec{-4, -4}}) {
          clear = clear && circuit.surfaceAt(layout, p + d) == TrackSurface::OffTrack;
        }
      }
      if (clear) return TrackGridSlot{p, road.tangentAt(s).heading()};
    }
  }
  return std::nullopt;
}

class CircuitCarTest : public ::testing::Test {
 protected:
  const TrackGeometry& circuit() const { return LoadedCircuit(kTrack); }
};

TEST_F(CircuitCarTest, WheelsReportTheGroundTheyStandOn) {
  const std::optional<TrackGridSlot> grass = OnTheGrass(circuit());
  ASSERT_TRUE(grass.has_value());
  const TrackGridSlot grid = circuit().startGrid(0, 1)->slots.front();
  struct Case {
    const char* where;
    TrackGridSlot at;
    int material;
    bool lapInvalid;
  };
  const Case cases[] = {
      {"on the grid", grid, GroundTable::kAsphalt, false},
      {"on the grass", *grass, GroundTable::kOffTrack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    CircuitLapRig rig(circuit(), 0, 1, 0);
    DRV_CarControllerV3& car = *rig.car();
    car.canControl = false;
    car.transform().SetPose(Ground3(c.at.position), engine::Quaternion::Euler(0, static_cast<float>(c.at.heading), 0));
    rig.engine().RunFrames(2, kLapStep);
    const GroundTable& table = GroundTable::Instance();
    for (const auto& w : car.wheels) {
      ASSERT_TRUE(w->isGrounded());
      EXPECT_EQ(w->groundMaterialIndex(), c.material);
      EXPECT_EQ(w->groundHit().material, table.MaterialAt(c.material));
      EXPECT_EQ(w->tempoInvalido, c.lapInvalid);
    }
  }
}

TEST_F(CircuitCarTest, EveryColliderOfACarCrossingTheLineRaisesItsOwnEvent) {
  CircuitLapRig rig(circuit(), 0, 1, 0);
  DRV_CarControllerV3& car = *rig.car();
  engine::Collider* body = car.Find<engine::Collider>();
  ASSERT_NE(body, nullptr);
  // A second collider on a child of the car: its front bumper.
  engine::SceneObject& bumper = engine::SceneObject::Create("Bumper", &car.transform());
  bumper.transform().localPosition = {0, 0.3F, 2.3F};
  auto& bumperCollider = bumper.Add<engine::BoxCollider>();
  bumperCollider.setSize({1.6F, 0.4F, 0.3F});
  TriggerLog& line = rig.circuit().line->Add<TriggerLog>();
  TriggerLog& carSide = car.sceneObject().Add<TriggerLog>();

  // The autopilot drives it from the grid over the line.
  for (int i = 0; i < 1000 && line.entered.size() < 2; ++i) rig.engine().RunFrames(1, kLapStep);
  rig.engine().RunFrames(10, kLapStep);

  ASSERT_EQ(line.entered.size(), 2U) << "one event per collider of the car";
  EXPECT_NE(std::find(line.entered.begin(), line.entered.end(), body), line.entered.end());
  EXPECT_NE(std::find(line.entered.begin(), line.entered.end(), &bumperCollider), line.entered.end());
  // The car's own object hears both, each time of the line.
  engine::Collider* lineCollider = rig.circuit().line->Find<engine::Collider>();
  EXPECT_EQ(carSide.entered, (std::vector<engine::Collider*>(2, lineCollider)));
}

}  // namespace
