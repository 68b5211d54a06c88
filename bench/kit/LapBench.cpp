// How fast cars lap real circuits headless: each circuit laid by the kit's
// circuit builder (thousands of ground pieces), the car put on the grid by
// the kit's spawner and driven by the kit's autopilot, each engine frame one
// physics step. Figures are simulated seconds per wall second, against
// baselines timed in the same run: the same car, autopilot and engine on one
// flat ground piece (what the circuit costs), and a bare Box2D world step of
// one body (the least a physics step can cost).
//
// The ground query has its own pair: the physics' lookup under a wheel on
// the circuit against walking every ground piece for the same point.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/CircuitCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/Autopilot.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/DRV_Spawner.h"
#include "kit/GroundTable.h"
#include "progress/SaveKeys.h"
#include "sim/TrackGeometry.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02F;
constexpr const char* kTrack = "barueri";
constexpr int kLapSteps = 6000;  // two minutes of driving: about a lap

struct Track {
  const char* key;
  std::size_t layout;  // index into its layouts
};
// barueri's layout A and saopaulo's one layout.
constexpr Track kTracks[] = {{"barueri", 0}, {"saopaulo", 0}};

std::shared_ptr<const TrackGeometry> Circuit(const std::string& key = kTrack) {
  engine::DataResult<TrackGeometry> loaded = CircuitCatalogue::LoadGeometry(key);
  return loaded.ok() ? std::make_shared<const TrackGeometry>(std::move(*loaded.value))
                     : std::shared_ptr<const TrackGeometry>();
}

// An engine with the Gol on the grid of the layout, the autopilot driving;
// `cars` more than one puts the others on the racing line ahead of it, each
// `kCarSpacing` metres further on. The kit has one input record, so every
// car drives on the controls the autopilot decides for the first.
struct CircuitRun {
  static constexpr double kCarSpacing = 40;
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  BuiltCircuit built;
  DRV_CarControllerV3* car = nullptr;

  explicit CircuitRun(const Track& track = kTracks[0], int cars = 1) {
    const std::shared_ptr<const TrackGeometry> circuit = Circuit(track.key);
    if (circuit == nullptr) return;
    engine.prefs().SetInt(SaveKeys::kSelectedIndexCar, 2);
    built = CircuitBuilder::Build(*circuit);
    if (built.tracados.size() > 1) built.tracados[track.layout]->setActive(true);
    built.spawners.front()->Add<DRV_Spawner>();
    built.spawners.front()->setActive(true);
    car = DRV_SceneManager::Instance().player();
    const TrackPath line = circuit->directedCenterline(track.layout, 1);
    const double start =
        car != nullptr ? line.project({car->transform().position().x, car->transform().position().z}).s : 0;
    for (int k = 1; k < cars; ++k) {
      const double s = start + kCarSpacing * k;
      const TrackVec p = line.pointAt(s);
      DRV::SpawnCar(DRV::CarTemplates().at(2), {static_cast<float>(p.x), 0, static_cast<float>(p.z)},
                    engine::Quaternion::Euler(0, static_cast<float>(line.tangentAt(s).heading()), 0), false, true,
                    true);
    }
    engine::SceneObject::Create("Autopilot").Add<Autopilot>().Drive(circuit, track.layout, 1);
  }
  void Step() { engine.RunFrames(1, kStep); }
};

// The same car and autopilot on one flat piece of asphalt as large as the circuit.
struct FlatRun {
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  DRV_CarControllerV3* car = nullptr;

  explicit FlatRun(const Track& track = kTracks[0]) {
    const std::shared_ptr<const TrackGeometry> circuit = Circuit(track.key);
    if (circuit == nullptr) return;
    engine::SceneObject& ground = engine::SceneObject::Create("asphalt");
    auto& box = ground.Add<engine::BoxCollider>();
    box.setSize({4000, 0, 4000});
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
    const TrackGridSlot& pole = circuit->startGrid(track.layout, 1)->slots.front();
    car = DRV::SpawnCar(DRV::CarTemplates().at(2),
                        {static_cast<float>(pole.position.x), 0, static_cast<float>(pole.position.z)},
                        engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0), true, true, true);
    engine::SceneObject::Create("Autopilot").Add<Autopilot>().Drive(circuit, track.layout, 1);
  }
  void Step() { engine.RunFrames(1, kStep); }
};

// A world with one box-shaped dynamic body, as a car has.
struct BareWorld {
  b2World world{b2Vec2(0, 0)};
  BareWorld() {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.85F, 2.0F);
    body->CreateFixture(&box, 1.0F);
    body->SetLinearVelocity(b2Vec2(3, 20));
  }
  void Step() { world.Step(kStep, 8, 3); }
};

template <class Run>
double SecondsFor(Run& run, int steps) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) run.Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Simulated seconds per wall second of one car on a real circuit (aim:
// 5,000 and more), on flat ground, and of a bare Box2D step, in one run.
void BM_OneCarLapsACircuit(benchmark::State& state) {
  const Track& track = kTracks[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(track.key);
  double circuit = 0;
  double flat = 0;
  double bare = 0;
  for (auto _ : state) {
    {
      CircuitRun run(track);
      if (run.car == nullptr) {
        state.SkipWithError("the circuit could not be built");
        return;
      }
      circuit += SecondsFor(run, kLapSteps);
    }
    {
      FlatRun run(track);
      flat += SecondsFor(run, kLapSteps);
    }
    BareWorld world;
    bare += SecondsFor(world, kLapSteps);
  }
  const double simulated = static_cast<double>(state.iterations()) * kLapSteps * kStep;
  state.counters["circuit_simulated_s_per_s"] = simulated / circuit;
  state.counters["flat_simulated_s_per_s"] = simulated / flat;
  state.counters["bare_box2d_simulated_s_per_s"] = simulated / bare;
  state.counters["circuit_over_flat"] = circuit / flat;
}
BENCHMARK(BM_OneCarLapsACircuit)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1, 8 and 32 cars on barueri in one run: what one car's step costs with
// the others there, against the car alone (at most 1 when the cost grows no
// faster than the number of cars).
void BM_CarsOnOneCircuit(benchmark::State& state) {
  constexpr int kSteps = 1500;
  constexpr int kCounts[] = {1, 8, 32};
  double seconds[3] = {0, 0, 0};
  for (auto _ : state) {
    for (std::size_t k = 0; k < 3; ++k) {
      CircuitRun run(kTracks[0], kCounts[k]);
      if (run.car == nullptr) {
        state.SkipWithError("the circuit could not be built");
        return;
      }
      seconds[k] += SecondsFor(run, kSteps);
    }
  }
  const double simulated = static_cast<double>(state.iterations()) * kSteps * kStep;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string n = std::to_string(kCounts[k]);
    state.counters["cars" + n + "_simulated_s_per_s"] = simulated / seconds[k];
    if (k > 0) state.counters["per_car_cost_" + n + "_over_1"] = seconds[k] / kCounts[k] / seconds[0];
  }
}
BENCHMARK(BM_CarsOnOneCircuit)->Unit(benchmark::kMillisecond)->Iterations(2);

// Points along the racing line and beside it: what the wheels ask.
std::vector<engine::Vector3> WheelPoints() {
  std::vector<engine::Vector3> points;
  const TrackPath line = Circuit()->directedCenterline(0, 1);
  for (double s = 0; s < line.length(); s += 7.3) {
    const TrackVec p = line.pointAt(s) + line.tangentAt(s).right() * (static_cast<int>(s) % 13 - 6.0);
    points.push_back({static_cast<float>(p.x), 0.4F, static_cast<float>(p.z)});
  }
  return points;
}

void BM_GroundQueryOnTheCircuit(benchmark::State& state) {
  CircuitRun run;
  run.Step();
  const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(run.engine);
  const std::vector<engine::Vector3> points = WheelPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.QueryGround(points[i], 0.7F));
    i = (i + 1) % points.size();
  }
  state.counters["queries_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GroundQueryOnTheCircuit);

// The walk the broad phase saves: every ground piece tested for the point.
void BM_GroundWalkOfEveryPiece(benchmark::State& state) {
  CircuitRun run;
  run.Step();
  std::vector<engine::Collider*> surfaces;
  for (engine::Collider* c : run.engine.FindAllInScene<engine::Collider>()) {
    if (c->isSurface()) surfaces.push_back(c);
  }
  const std::vector<engine::Vector3> points = WheelPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const engine::Vector3 p = points[i];
    float best = -1e9F;
    const engine::Collider* hit = nullptr;
    for (const engine::Collider* c : surfaces) {
      if (!c->ContainsPoint({p.x, p.z})) continue;
      if (c->surfaceHeight() <= p.y && c->surfaceHeight() >= best) {
        best = c->surfaceHeight();
        hit = c;
      }
    }
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % points.size();
  }
  state.counters["pieces"] = static_cast<double>(surfaces.size());
  state.counters["queries_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GroundWalkOfEveryPiece);

}  // namespace
