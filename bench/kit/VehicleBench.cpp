// How fast the driving model runs headless: simulated seconds per wall
// second for one car (model step plus Box2D world step), against a baseline
// in the same run of a bare Box2D world step of one body.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>

#include "content/CarCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/GroundTable.h"
#include "sim/VehicleModel.h"

namespace {

constexpr float kStep = 0.02F;

// A world with one box-shaped dynamic body, as a car has.
struct OneBodyWorld {
  b2World world{b2Vec2(0, 0)};
  b2Body* body = nullptr;
  OneBodyWorld() {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.85F, 2.0F);
    body->CreateFixture(&box, 1.0F);
  }
  void Step() { world.Step(kStep, 8, 3); }
};

CarTemplate BenchCar() {
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  if (const CarTemplate* gol = catalogue.Find("Gol")) return *gol;
  CarTemplate car;
  car.vehicle.wheels = {WheelSpec{.x = -0.72F, .z = 1.0F, .front = true},
                        WheelSpec{.x = 0.72F, .z = 1.0F, .front = true}, WheelSpec{.x = -0.72F, .z = -1.5F},
                        WheelSpec{.x = 0.72F, .z = -1.5F}};
  return car;
}

// Mixed driving: accelerate, brake, weave; the pattern repeats every 20 s.
VehicleInput Driving(long step) {
  const long phase = step % 1000;
  return VehicleInput{.throttle = phase < 600 ? 1.0F : 0.0F,
                      .brake = phase > 800 ? 0.7F : 0.0F,
                      .steer = std::sin(static_cast<float>(step) * 0.02F) * 0.6F};
}

struct DrivenCar {
  OneBodyWorld world;
  VehicleModel model;
  WheelGround ground[4];
  long steps = 0;
  explicit DrivenCar(const CarTemplate& car) : model(car.vehicle, car.tuning) { model.Attach(world.body); }
  void Step() {
    model.Step(Driving(steps++), ground, kStep);
    world.Step();
  }
};

void SimulatedSecondsPerSecond(benchmark::State& state) {
  state.counters["simulated_s_per_s"] = benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareBox2DStepOfOneBody(benchmark::State& state) {
  OneBodyWorld world;
  world.body->SetLinearVelocity(b2Vec2(3, 20));
  for (auto _ : state) {
    world.Step();
    benchmark::DoNotOptimize(world.body->GetPosition());
  }
  SimulatedSecondsPerSecond(state);
}
BENCHMARK(BM_BareBox2DStepOfOneBody);

void BM_OneCarDriving(benchmark::State& state) {
  DrivenCar car(BenchCar());
  for (auto _ : state) {
    car.Step();
    benchmark::DoNotOptimize(car.world.body->GetPosition());
  }
  SimulatedSecondsPerSecond(state);
}
BENCHMARK(BM_OneCarDriving);

// Both loops timed in one run, so the ratio does not depend on the machine:
// what one car costs in bare world steps.
void BM_CarCostInBareSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSteps = 2000;
  const CarTemplate gol = BenchCar();
  double bare = 0;
  double driven = 0;
  for (auto _ : state) {
    OneBodyWorld world;
    world.body->SetLinearVelocity(b2Vec2(3, 20));
    const auto a = Clock::now();
    for (int i = 0; i < kSteps; ++i) world.Step();
    const auto b = Clock::now();
    DrivenCar car(gol);
    const auto c = Clock::now();
    for (int i = 0; i < kSteps; ++i) car.Step();
    const auto d = Clock::now();
    benchmark::DoNotOptimize(world.body->GetPosition());
    benchmark::DoNotOptimize(car.world.body->GetPosition());
    bare += std::chrono::duration<double>(b - a).count();
    driven += std::chrono::duration<double>(d - c).count();
  }
  state.counters["car_over_bare_step"] = driven / bare;
  state.counters["car_simulated_s_per_s"] = static_cast<double>(state.iterations()) * kSteps * kStep / driven;
}
BENCHMARK(BM_CarCostInBareSteps)->Unit(benchmark::kMillisecond);

// The same car as the game runs it: the controller in an engine frame, its
// wheels asking a track of `surfaces` ground pieces for the ground, against
// the model and Box2D step alone above. The difference is the bridge's cost.
void BM_OneCarInTheEngine(benchmark::State& state) {
  engine::Engine e(engine::EngineOptions{.persistentPrefs = false});
  const CarTemplate gol = BenchCar();
  const int surfaces = static_cast<int>(state.range(0));
  for (int i = 0; i < surfaces; ++i) {
    engine::SceneObject& piece = engine::SceneObject::Create("asphalt");
    piece.transform().setPosition({0, 0, static_cast<float>(i) * 5.0F});
    engine::BoxCollider& box = piece.Add<engine::BoxCollider>();
    box.setSize({12, 0, 5});
    box.setIsSurface(true);
    box.setMaterial(GroundTable::Instance().MaterialAt(GroundTable::kAsphalt));
  }
  DRV_CarControllerV3& car = DRV_CarControllerV3::Create(gol, {}, engine::Quaternion::identity());
  car.canControl = false;
  for (auto _ : state) {
    e.RunFrames(1, kStep);
    benchmark::DoNotOptimize(car.transform().position());
  }
  SimulatedSecondsPerSecond(state);
}
BENCHMARK(BM_OneCarInTheEngine)->Arg(10)->Arg(2000);

}  // namespace
