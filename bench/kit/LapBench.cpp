// How fast one car laps a real circuit headless: barueri's layout A laid by
// the kit's circuit builder (thousands of ground pieces), the car put on the
// grid by the kit's spawner and driven by the kit's autopilot, each engine
// frame one physics step. Figures are simulated seconds per wall second,
// against a baseline timed in the same run: the same car, autopilot and
// engine on one flat ground piece, so the ratio is what the circuit costs.
//
// The ground query has its own pair: the physics' broad-phase lookup under a
// wheel on the circuit against walking every ground piece for the same point.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <memory>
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
constexpr int kLapSteps = 6000;  // two minutes of driving: a lap of layout A

std::shared_ptr<const TrackGeometry> Circuit() {
  static const std::shared_ptr<const TrackGeometry> circuit = [] {
    engine::DataResult<TrackGeometry> loaded = CircuitCatalogue::LoadGeometry(kTrack);
    return loaded.ok() ? std::make_shared<const TrackGeometry>(std::move(*loaded.value))
                       : std::shared_ptr<const TrackGeometry>();
  }();
  return circuit;
}

// An engine with the Gol on the grid of layout A, the autopilot driving.
struct CircuitRun {
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  BuiltCircuit built;
  DRV_CarControllerV3* car = nullptr;

  CircuitRun() {
    const std::shared_ptr<const TrackGeometry> circuit = Circuit();
    if (circuit == nullptr) return;
    engine.prefs().SetInt(SaveKeys::kSelectedIndexCar, 2);
    built = CircuitBuilder::Build(*circuit);
    if (built.tracados.size() > 1) built.tracados.front()->setActive(true);
    built.spawners.front()->Add<DRV_Spawner>();
    built.spawners.front()->setActive(true);
    car = DRV_SceneManager::Instance().player();
    engine::SceneObject::Create("Autopilot").Add<Autopilot>().Drive(circuit, 0, 1);
  }
  void Step() { engine.RunFrames(1, kStep); }
};

// The same car and autopilot on one flat piece of asphalt as large as the circuit.
struct FlatRun {
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  DRV_CarControllerV3* car = nullptr;

  FlatRun() {
    const std::shared_ptr<const TrackGeometry> circuit = Circuit();
    if (circuit == nullptr) return;
    engine::SceneObject& ground = engine::SceneObject::Create("asphalt");
    auto& box = ground.Add<engine::BoxCollider>();
    box.setSize({4000, 0, 4000});
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
    const TrackGridSlot& pole = circuit->startGrid(0, 1)->slots.front();
    car = DRV::SpawnCar(DRV::CarTemplates().at(2),
                        {static_cast<float>(pole.position.x), 0, static_cast<float>(pole.position.z)},
                        engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0), true, true, true);
    engine::SceneObject::Create("Autopilot").Add<Autopilot>().Drive(circuit, 0, 1);
  }
  void Step() { engine.RunFrames(1, kStep); }
};

template <class Run>
double SecondsFor(Run& run, int steps) {
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) run.Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LapOfARealCircuit(benchmark::State& state) {
  double circuit = 0;
  double flat = 0;
  for (auto _ : state) {
    {
      CircuitRun run;
      if (run.car == nullptr) {
        state.SkipWithError("the circuit could not be built");
        return;
      }
      circuit += SecondsFor(run, kLapSteps);
    }
    FlatRun run;
    flat += SecondsFor(run, kLapSteps);
  }
  const double simulated = static_cast<double>(state.iterations()) * kLapSteps * kStep;
  state.counters["circuit_simulated_s_per_s"] = simulated / circuit;
  state.counters["flat_simulated_s_per_s"] = simulated / flat;
  state.counters["circuit_over_flat"] = circuit / flat;
}
BENCHMARK(BM_LapOfARealCircuit)->Unit(benchmark::kMillisecond)->Iterations(3);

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
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(run.engine);
  const std::vector<engine::Vector3> points = WheelPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const engine::Vector3 p = points[i];
    float best = -1e9F;
    const engine::Collider* hit = nullptr;
    for (b2Body* body = physics.world().GetBodyList(); body != nullptr; body = body->GetNext()) {
      for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const auto* c = reinterpret_cast<const engine::Collider*>(f->GetUserData().pointer);
        if (c == nullptr || !c->isSurface() || !f->TestPoint(b2Vec2(p.x, p.z))) continue;
        if (c->surfaceHeight() <= p.y && c->surfaceHeight() >= best) {
          best = c->surfaceHeight();
          hit = c;
        }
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
