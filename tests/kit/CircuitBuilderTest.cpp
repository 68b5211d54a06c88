/*
 * Builds the scene of each expected circuit from its geometry and checks it against that same
 * geometry. The fixture builds the circuit in its constructor; the tests then switch layouts on
 * one at a time and probe the ground, push a simple two-box body through the triggers and into the
 * fence, or drive a catalogue car from the spawners. The box tests step the physics world alone,
 * whereas the driving tests run whole engine frames so that the car's own components work too. A
 * circuit with several layouts starts with all of them off, so a test has to activate one before
 * it expects road.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/CarCatalogue.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "engine/ShapeRenderer.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "kit/InputMixer.h"
#include "tests/sim/TrackTestCircuits.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

}  // namespace

// GoogleTest finds this through the argument's own namespace, so it stands outside the unnamed
// one, which is closed above and opened again below for it. Failures then show the circuit's key
// instead of raw bytes.
void PrintTo(const ExpectedCircuit& circuit, std::ostream* out) { *out << circuit.key; }

namespace {

constexpr float kStep = 0.02F;

// Looks at direct children only and returns the first with that name, or null. Objects that are
// switched off are found as well, which the tests need for layouts that are not active.
SceneObject* Child(const SceneObject& parent, std::string_view name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->sceneObject().name() == name) return &child->sceneObject();
  }
  return nullptr;
}

// Remembers the trigger colliders its object's colliders entered and left.
class TriggerLog final : public engine::Component {
 public:
  // Kept in the order of the events and with repeats, because the tests count how many of a car's
  // colliders met the same box.
  std::vector<engine::Collider*> entered;
  int exits = 0;
  void TriggerEntered(engine::Collider& other) override { entered.push_back(&other); }
  void TriggerLeft(engine::Collider& /*other*/) override { ++exits; }
};

// The track's plane is the world's ground plane: x and z carry over, narrowed from double to
// float, and y is the height.
Vector3 Ground3(TrackVec p, float y = 0) { return {static_cast<float>(p.x), y, static_cast<float>(p.z)}; }

class CircuitBuilderTest : public testing::TestWithParam<ExpectedCircuit> {
 protected:
  // The log is emptied before the build, so an error found in it later comes from this circuit and
  // not from an earlier test.
  CircuitBuilderTest() {
    engine::Log::Clear();
    built_ = CircuitBuilder::Build(geometry());
  }

  const TrackGeometry& geometry() const { return LoadedCircuit(GetParam().key); }
  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(engine_); }
  bool singleLayout() const { return geometry().layouts().size() == 1; }

  // Only layout `index` switched on (none for an index past the layouts).
  void ActivateOnly(std::size_t index) {
    // Goes through every layout, so the one that was on before is switched off. An index equal to
    // the number of layouts matches none and leaves them all off.
    for (std::size_t i = 0; i < built_.tracados.size(); ++i) built_.tracados[i]->setActive(i == index);
  }

  // Asks from a metre above the point, so that the ground lies below the start of the query.
  engine::GroundHit GroundAt(TrackVec p) { return physics().QueryGround(Ground3(p, 1.0F)); }

  // A car-like body: a solid box on the body's object and another on a child.
  SceneObject& MakeCar(TrackVec at, double heading) {
    SceneObject& car = SceneObject::Create("car");
    car.transform().localPosition = Ground3(at, 0.5F);
    car.transform().localRotation = engine::Quaternion::Euler(0, static_cast<float>(heading), 0);
    car.Add<engine::BoxCollider>().setSize({1.8F, 1.2F, 4.2F});
    // The second collider sits on a child but belongs to the same body. Its box reaches from 2.1
    // to 2.5 m ahead of the centre, so it starts just where the main box ends and is the first to
    // arrive anywhere.
    SceneObject& bumper = SceneObject::Create("bumper", &car.transform());
    bumper.transform().localPosition = {0, 0, 2.3F};
    bumper.Add<engine::BoxCollider>().setSize({1.8F, 0.4F, 0.4F});
    auto& body = car.Add<engine::Body>();
    body.setMass(1000);
    return car;
  }

  void Run(float seconds) {
    // Steps the physics alone, with no engine frame. The time adds up in floats, so the number of
    // steps may be one more than the plain division gives.
    for (float t = 0; t < seconds; t += kStep) physics().Step(kStep);
  }

  // Drives a car straight through a box across the road; what its colliders entered.
  std::vector<engine::Collider*> DriveThrough(const TrackBox& box, TriggerLog** boxLog, SceneObject* boxObject) {
    const TrackVec along = TrackVec::FromHeading(box.heading);
    // Starts 10 m before the middle of the box. At 20 m/s for 1.2 s the car ends about 14 m beyond
    // it, so its tail, 2.1 m behind its centre, is well clear and the exits are raised too.
    SceneObject& car = MakeCar(box.center - along * 10.0, box.heading);
    auto& carLog = car.Add<TriggerLog>();
    // Without an object to watch boxLog is not touched, so the caller may then pass null for both.
    if (boxObject != nullptr) *boxLog = &boxObject->Add<TriggerLog>();
    car.Find<engine::Body>()->setVelocity(Ground3(along * 20.0));
    Run(1.2F);  // 24 m: through the box and out the other side
    // Copied out first, since the log is a component of the car that is destroyed next.
    std::vector<engine::Collider*> entered = carLog.entered;
    engine::Destroy(car);
    engine_.RunFrames(1);
    return entered;
  }

  // Declared before built_, so the engine exists when the constructor builds into it and is still
  // there when built_ is released.
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  BuiltCircuit built_;
};

TEST_P(CircuitBuilderTest, ObjectsHaveTheirNamesTagsAndActivity) {
  const TrackGeometry& g = geometry();
  ASSERT_TRUE(built_.root);
  EXPECT_EQ(built_.root->name(), "Circuito");
  EXPECT_TRUE(built_.root->isActiveInTree());

  ASSERT_EQ(built_.tracados.size(), GetParam().layouts.size());
  for (const char* letter : {"A", "B", "C"}) {
    const bool has = g.findLayout(letter).has_value();
    // Checked both ways: a layout the geometry has must have its object, and a letter it lacks
    // must not.
    EXPECT_EQ(Child(*built_.root, std::string("Tracado") + letter) != nullptr, has) << letter;
  }
  for (std::size_t i = 0; i < built_.tracados.size(); ++i) {
    const SceneObject& tracado = *built_.tracados[i];
    EXPECT_EQ(tracado.name(), "Tracado" + GetParam().layouts[i]);
    // The race set-up switches one of several layouts on; a lone layout is the shared road.
    EXPECT_EQ(tracado.isActiveSelf(), singleLayout()) << tracado.name();

    // One object per piece, each with its one surface collider and its colour.
    const SceneObject* asphalt = Child(tracado, "Asfalto");
    ASSERT_NE(asphalt, nullptr);
    ASSERT_EQ(asphalt->transform().children().size(), g.layout(i).asphalt.size());
    for (const engine::Transform* piece : asphalt->transform().children()) {
      const auto* collider = piece->sceneObject().Find<engine::PolygonCollider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_TRUE(collider->isSurface());
      const auto* renderer = piece->sceneObject().Find<engine::ShapeRenderer>();
      ASSERT_NE(renderer, nullptr);
      EXPECT_EQ(renderer->ResolvedColor(0, engine::Material::kColorProperty), CircuitBuilder::kAsphaltColor);
    }
    const SceneObject* zebras = Child(tracado, "Zebras");
    ASSERT_NE(zebras, nullptr);
    const std::vector<TrackCurb> curbs = g.layout(i).curbs();
    ASSERT_EQ(zebras->transform().children().size(), curbs.size());
    ASSERT_FALSE(curbs.empty());
    for (std::size_t k = 0; k < curbs.size(); ++k) {
      // The pieces are compared by position, so the children have to keep the order of curbs();
      // otherwise red and white would be matched to the wrong piece.
      const SceneObject& zebra = zebras->transform().children()[k]->sceneObject();
      EXPECT_EQ(zebra.tag(), "ZebraCrossing");
      ASSERT_NE(zebra.Find<engine::PolygonCollider>(), nullptr);
      EXPECT_TRUE(zebra.Find<engine::PolygonCollider>()->isSurface());
      EXPECT_EQ(zebra.Find<engine::ShapeRenderer>()->ResolvedColor(0, engine::Material::kColorProperty),
                curbs[k].red ? CircuitBuilder::kRedCurbColor : CircuitBuilder::kWhiteCurbColor);
    }

    const SceneObject* middle = Child(tracado, "colliderMiddle");
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(middle->Find<engine::Collider>(), nullptr);
    EXPECT_TRUE(middle->Find<engine::Collider>()->isTrigger());
  }

  ASSERT_TRUE(built_.line);
  EXPECT_EQ(built_.line->name(), "linhaChegada");
  EXPECT_TRUE(built_.line->isActiveInTree());
  // The line has to be what a search of the scene by name finds, so no other object may answer to
  // it first.
  EXPECT_EQ(SceneObject::FindNamed("linhaChegada"), built_.line.get());
  ASSERT_NE(built_.line->Find<engine::Collider>(), nullptr);
  EXPECT_TRUE(built_.line->Find<engine::Collider>()->isTrigger());

  ASSERT_TRUE(built_.offTrack);
  EXPECT_TRUE(built_.offTrack->isActiveInTree());
  ASSERT_TRUE(built_.barriers);
  const auto walls = built_.barriers->FindAll<engine::EdgeCollider>();
  EXPECT_EQ(walls.size(), g.barriers().size());
  for (const auto* wall : walls) {
    // A wall has to be solid: as a trigger it would let cars through, and as a surface it would
    // count as ground.
    EXPECT_FALSE(wall->isTrigger() || wall->isSurface());
    EXPECT_EQ(wall->material(), CircuitBuilder::WallMaterial());
  }

  for (int n = 1; n <= 3; ++n) {
    // Spawners are numbered from 1 but stored from 0.
    const SceneObject* spawner = built_.spawners[static_cast<std::size_t>(n - 1)].get();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->name(), "Spawner" + std::to_string(n));
    EXPECT_FALSE(spawner->isActiveSelf()) << n;
    // Spawner3 is mogiGuacu's own start of layout C; elsewhere it stands on grid 1.
    const int gridId = (n == 3 && GetParam().key != "mogiGuacu") ? 1 : n;
    const TrackGrid* grid = g.findGrid(gridId);
    ASSERT_NE(grid, nullptr) << gridId;
    const TrackGridSlot& pole = grid->slots.front();
    const Vector3 at = spawner->transform().position();
    // The geometry is in doubles and the scene in floats, so the positions agree to a millimetre
    // and not exactly.
    EXPECT_NEAR(at.x, pole.position.x, 1e-3) << n;
    EXPECT_NEAR(at.z, pole.position.z, 1e-3) << n;
    const Vector3 forward = spawner->transform().forward();
    const TrackVec expected = TrackVec::FromHeading(pole.heading);
    EXPECT_NEAR(forward.x, expected.x, 1e-4) << n;
    EXPECT_NEAR(forward.z, expected.z, 1e-4) << n;
  }
  EXPECT_FALSE(engine::Log::Contains("CircuitBuilder", engine::LogLevel::Error));
}

TEST_P(CircuitBuilderTest, GroundUnderTheActiveLayoutIsCurbOverAsphaltOverGrass) {
  const TrackGeometry& g = geometry();
  const GroundTable& table = GroundTable::Instance();
  for (std::size_t li = 0; li < g.layouts().size(); ++li) {
    SCOPED_TRACE("layout " + g.layout(li).id);
    ActivateOnly(li);
    const TrackLayout& layout = g.layout(li);
    // The curb is asked first because it lies over the asphalt: a point inside both polygons has
    // to come out as curb.
    const auto expectedAt = [&](TrackVec p) {
      if (layout.curbPolygons.find(p)) return TrackSurface::Curb;
      if (layout.asphalt.find(p)) return TrackSurface::Asphalt;
      return TrackSurface::OffTrack;
    };
    const double hw = g.halfWidth();
    const double cw = g.curbWidth();
    // The middle of the road, halfway to its edge, the middle of the curb strip, 3 m past it and
    // halfway across the runoff. With a half width of 6 and a curb of 1, the first four would be
    // 0, 3, 6.5 and 10 m.
    const double offsets[] = {0, hw / 2, hw + cw / 2, hw + cw + 3, hw + cw + g.runoff() / 2};
    int seen[3] = {0, 0, 0};
    const TrackPath& c = layout.centerline;
    // Every sample: the road's pieces meet at the samples, where a crack would show.
    for (std::size_t i = 0; i < c.size(); ++i) {
      for (const double offset : offsets) {
        for (const double side : {-1.0, 1.0}) {
          const TrackVec p = c.point(i) + c.right(i) * (side * offset);
          // Worked out from the polygons and not from the offset: curbs do not line the whole
          // road, and a point beside one stretch can lie on another.
          const TrackSurface expected = expectedAt(p);
          // Points on the border of two kinds of ground are left out.
          bool clear = true;
          // Looks 10 cm to each of four sides. If one of them is on another kind of ground,
          // rounding could decide the answer, so the point is skipped.
          for (const TrackVec d : {TrackVec{0.1, 0}, TrackVec{-0.1, 0}, TrackVec{0, 0.1}, TrackVec{0, -0.1}}) {
            clear = clear && expectedAt(p + d) == expected;
          }
          if (!clear) continue;
          const engine::GroundHit hit = GroundAt(p);
          ASSERT_TRUE(hit.grounded) << p.x << ", " << p.z;
          ASSERT_EQ(hit.material, table.MaterialFor(expected))
              << "at " << p.x << ", " << p.z << " found " << (hit.material ? hit.material->name : "none");
          EXPECT_EQ(hit.tag == "ZebraCrossing", expected == TrackSurface::Curb);
          ++seen[static_cast<int>(expected)];
        }
      }
    }
    // So many points may be skipped that the loop could pass without testing a kind of ground at
    // all; these counts rule that out.
    EXPECT_GT(seen[static_cast<int>(TrackSurface::Asphalt)], 50);
    EXPECT_GT(seen[static_cast<int>(TrackSurface::Curb)], 5);
    EXPECT_GT(seen[static_cast<int>(TrackSurface::OffTrack)], 50);
  }
  // The off-track ground is entry 1 of the table, which the track-limit rule reads.
  EXPECT_EQ(GroundAt(g.offTrack().min + TrackVec{1, 1}).material, table.MaterialAt(1));
}

TEST_P(CircuitBuilderTest, SurfacesOfLayoutsSwitchedOffAreNotFound) {
  const TrackGeometry& g = geometry();
  const auto& grass = GroundTable::Instance().MaterialAt(GroundTable::kOffTrack);
  // With no layout on, every layout's road is grass.
  ActivateOnly(g.layouts().size());
  for (const TrackLayout& layout : g.layouts()) {
    for (std::size_t i = 0; i < layout.centerline.size(); i += 50) {
      ASSERT_EQ(GroundAt(layout.centerline.point(i)).material, grass) << layout.id << " sample " << i;
    }
  }
  // With one on, the road that only the others have is grass.
  for (std::size_t on = 0; on < g.layouts().size(); ++on) {
    ActivateOnly(on);
    for (std::size_t other = 0; other < g.layouts().size(); ++other) {
      if (other == on) continue;
      int checked = 0;
      const TrackPath& c = g.layout(other).centerline;
      for (std::size_t i = 0; i < c.size(); i += 5) {
        const TrackVec p = c.point(i);
        // Where the two layouts share road the surface is rightly not grass, so such points are
        // passed over. The second point, 0.2 m off on both axes, also drops some that lie close to
        // the edge.
        if (g.surfaceAt(on, p) != TrackSurface::OffTrack ||
            g.surfaceAt(on, p + TrackVec{0.2, 0.2}) != TrackSurface::OffTrack)
          continue;
        ASSERT_EQ(GroundAt(p).material, grass)
            << g.layout(other).id << " sample " << i << " with " << g.layout(on).id << " on";
        ++checked;
      }
      // Fails when every sample was passed over, since the grass check would then have proved
      // nothing.
      EXPECT_GT(checked, 0) << "layouts " << g.layout(on).id << " and " << g.layout(other).id << " never part";
    }
  }
}

TEST_P(CircuitBuilderTest, EveryColliderOfACarRaisesItsOwnTriggerEvents) {
  const TrackGeometry& g = geometry();
  for (std::size_t li = 0; li < g.layouts().size(); ++li) {
    SCOPED_TRACE("layout " + g.layout(li).id);
    ActivateOnly(li);
    SceneObject* middle = Child(*built_.tracados[li], "colliderMiddle");
    ASSERT_NE(middle, nullptr);

    TriggerLog* lineLog = nullptr;
    const auto atLine = DriveThrough(g.line(), &lineLog, built_.line.get());
    // The line is a single collider, so both entries name it: one event for each of the car's two
    // boxes.
    ASSERT_EQ(atLine.size(), 2U);  // the body's box and the bumper's, once each
    EXPECT_EQ(atLine[0], built_.line->Find<engine::Collider>());
    EXPECT_EQ(atLine[1], atLine[0]);
    ASSERT_NE(lineLog, nullptr);
    ASSERT_EQ(lineLog->entered.size(), 2U);
    // Seen from the line the two events must name different colliders, or one box would have been
    // reported twice.
    EXPECT_NE(lineLog->entered[0], lineLog->entered[1]);
    EXPECT_EQ(lineLog->exits, 2);
    // The line is shared by all layouts, so its log is removed before the next round adds a new
    // one.
    engine::Destroy(*lineLog);

    TriggerLog* middleLog = nullptr;
    const auto atMiddle = DriveThrough(g.layout(li).checkpoint, &middleLog, middle);
    ASSERT_EQ(atMiddle.size(), 2U);
    EXPECT_EQ(atMiddle[0]->sceneObject().name(), "colliderMiddle");
    EXPECT_EQ(atMiddle[0], middle->Find<engine::Collider>());
    EXPECT_EQ(middleLog->entered.size(), 2U);
    engine::Destroy(*middleLog);
  }
  // The checkpoint of a layout switched off is not there.
  if (!singleLayout()) {
    ActivateOnly(0);
    const auto entered = DriveThrough(g.layout(1).checkpoint, nullptr, nullptr);
    for (const engine::Collider* c : entered) {
      // The car may still meet other triggers on its way, such as those of the active layout, so
      // only the collider of the layout that is off is ruled out.
      EXPECT_NE(c, Child(*built_.tracados[1], "colliderMiddle")->Find<engine::Collider>());
    }
  }
}

TEST_P(CircuitBuilderTest, CarsBounceOffTheBarriers) {
  const TrackBounds& bounds = geometry().offTrack();
  // Near the outer fence, heading straight at it.
  const TrackVec start{bounds.min.x + 5, (bounds.min.z + bounds.max.z) / 2};
  // Heading -90 points along negative x. The nose is 2.5 m ahead of the centre, so of the 5 m to
  // the fence 2.5 remain, covered in about 0.25 s at 10 m/s; the rest of the run is for the
  // rebound.
  SceneObject& car = MakeCar(start, -90);
  auto& body = *car.Find<engine::Body>();
  body.setVelocity({-10, 0, 0});
  Run(1.5F);
  EXPECT_GT(body.velocity().x, 1.0F);  // thrown back
  EXPECT_GT(car.transform().position().x, bounds.min.x);
}

// A catalogue car on the circuit, driven as a player would.
class CircuitDrivingTest : public CircuitBuilderTest {
 protected:
  DRV_CarControllerV3& SpawnAt(const SceneObject& spawner) {
    // Only the spawner's position and rotation are used, so it does not matter that the spawners
    // are switched off.
    return DRV_CarControllerV3::Create(*catalogue_.Find("Gol"), spawner.transform().position(),
                                       spawner.transform().rotation());
  }
  // Writes the controls before each frame, so that every frame runs with them in place. A duration
  // of kStep gives exactly one frame, which the tests use after destroying a car.
  void Drive(const DRV_Inputs& controls, float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      InputMixer::current().Write(InputSource::Script, controls);
      engine_.RunFrames(1, kStep);
    }
  }
  CarCatalogue catalogue_ = CarCatalogue::LoadDefault();
};

TEST_P(CircuitDrivingTest, ACarFromThePoleCrossesTheLineOnTheRoadAndGrassSpoilsTheLap) {
  const TrackGeometry& g = geometry();
  ASSERT_FALSE(catalogue_.empty());
  ActivateOnly(0);
  auto& lineLog = built_.line->Add<TriggerLog>();
  for (const int number : {1, 2}) {
    SCOPED_TRACE("Spawner" + std::to_string(number));
    // One log serves both starts; without clearing it, the first car's crossing would count for
    // the second.
    lineLog.entered.clear();
    DRV_CarControllerV3& car = SpawnAt(*built_.spawners[static_cast<std::size_t>(number - 1)]);
    Drive(DRV_Inputs{.throttleInput = 1}, 4);
    // Past the line, every wheel still on the asphalt and the lap still good.
    EXPECT_FALSE(lineLog.entered.empty());
    for (const auto& wheel : car.wheels) {
      EXPECT_EQ(wheel->groundMaterialIndex(), GroundTable::kAsphalt) << wheel->sceneObject().name();
      EXPECT_FALSE(wheel->tempoInvalido);
    }
    // The car is gone before the next one spawns, so the two cannot meet on the track or both
    // answer the script's controls.
    engine::Destroy(car.sceneObject());
    Drive(DRV_Inputs{}, kStep);
  }

  // Well beside the main straight the car stands on the grass: the lap is lost.
  const TrackVec across = TrackVec::FromHeading(g.line().heading).right();
  // Half the road, the whole curb and half the runoff put the car in the middle of the runoff
  // strip, to the right of the line.
  const TrackVec aside = g.line().center + across * (g.halfWidth() + g.curbWidth() + g.runoff() / 2);
  // Another stretch of road could pass here, so the spot is confirmed to be grass before the
  // wheels are judged by it.
  ASSERT_EQ(g.surfaceAt(0, aside), TrackSurface::OffTrack);
  SceneObject& spot = SceneObject::Create("spot");
  spot.transform().localPosition = Ground3(aside);
  spot.transform().localRotation = engine::Quaternion::Euler(0, static_cast<float>(g.line().heading), 0);
  DRV_CarControllerV3& lost = SpawnAt(spot);
  Drive(DRV_Inputs{}, 0.5F);
  for (const auto& wheel : lost.wheels) {
    EXPECT_EQ(wheel->groundMaterialIndex(), GroundTable::kOffTrack);
    EXPECT_TRUE(wheel->tempoInvalido);
  }
}

// Each start grid's spawner stands on the road of the layout it starts.
TEST_P(CircuitDrivingTest, EveryGridsCarStandsOnTheAsphaltOfItsLayout) {
  const TrackGeometry& g = geometry();
  for (std::size_t li = 0; li < g.layouts().size(); ++li) {
    for (const int direction : {1, 2}) {
      const TrackLayout& layout = g.layout(li);
      // The layout itself says which spawner each direction uses. That number counts from 1, hence
      // the subtraction when the spawner is looked up.
      const int number = direction == 1 ? layout.originalStart : layout.invertedStart;
      SCOPED_TRACE("layout " + layout.id + " start " + std::to_string(number));
      ActivateOnly(li);
      DRV_CarControllerV3& car = SpawnAt(*built_.spawners[static_cast<std::size_t>(number - 1)]);
      // About ten frames without throttle, for the wheels to find the ground while the car is
      // still on its slot.
      Drive(DRV_Inputs{}, 0.2F);
      for (const auto& wheel : car.wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_EQ(wheel->groundMaterialIndex(), GroundTable::kAsphalt) << wheel->sceneObject().name();
      }
      engine::Destroy(car.sceneObject());
      Drive(DRV_Inputs{}, kStep);
    }
  }
}

// A derived fixture is a suite of its own to GoogleTest, so it needs its own instantiation, and
// the tests of the base fixture are not run again under it. The keys become part of the test
// names, so they have to be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Circuits, CircuitDrivingTest, testing::ValuesIn(ExpectedCircuits()),
                         [](const testing::TestParamInfo<ExpectedCircuit>& circuit) { return circuit.param.key; });

INSTANTIATE_TEST_SUITE_P(Circuits, CircuitBuilderTest, testing::ValuesIn(ExpectedCircuits()),
                         [](const testing::TestParamInfo<ExpectedCircuit>& circuit) { return circuit.param.key; });

TEST(CircuitBuilderEmptyTest, ACircuitWithoutLayoutsOrGridsIsLoggedAndBuildsWhatItHas) {
  // The variable has the name of the namespace, which works because only namespaces and types are
  // considered in front of a double colon.
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  engine::Log::Clear();
  const BuiltCircuit built = CircuitBuilder::Build(TrackGeometry{});
  EXPECT_TRUE(built.tracados.empty());
  EXPECT_TRUE(engine::Log::Contains("has no layouts", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::Contains("no grid for Spawner1", engine::LogLevel::Error));
  // The line and all three spawners are still made, so code that holds them finds an object even
  // on an empty circuit.
  ASSERT_TRUE(built.line);
  for (const auto& spawner : built.spawners) {
    ASSERT_TRUE(spawner);
    EXPECT_FALSE(spawner->isActiveSelf());
  }
  // Nothing to stand on, and nothing broken either.
  engine::PhysicsWorld::Of(engine).Step(kStep);
  // With no layouts and no extent of off-track ground the query has to report no ground, not fail.
  EXPECT_FALSE(engine::PhysicsWorld::Of(engine).QueryGround({0, 1, 0}).grounded);
}

}  // namespace
