// Cost of the frame loop per component: a frame of 1,000 components whose
// steps do nothing, against a baseline of the same number of bare virtual
// calls (one per step) made in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace {

constexpr int kComponents = 1000;

// Steps that are there but do nothing: the engine still has to call them.
struct Empty : engine::Component {
  void PhysicsStep() override {}
  void Tick() override {}
  void AfterTick() override {}
};

void BM_FrameOf1000EmptyComponents(benchmark::State& state) {
  engine::Engine e(engine::EngineOptions{.persistentPrefs = false});
  for (int i = 0; i < kComponents; ++i) engine::SceneObject::Create("o").Add<Empty>();
  e.RunFrames(1);
  engine::ManualClock& clock = *e.manualClock();
  for (auto _ : state) {
    // One physics step and one frame: PhysicsStep, Tick and AfterTick each.
    clock.Advance(0.02);
    e.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000EmptyComponents);

struct Step {
  virtual ~Step() = default;
  virtual void PhysicsStep();
  virtual void Tick();
  virtual void AfterTick();
};
// Out of line and not inlined, as the engine's calls into game code are.
[[gnu::noinline]] void Step::PhysicsStep() { benchmark::ClobberMemory(); }
[[gnu::noinline]] void Step::Tick() { benchmark::ClobberMemory(); }
[[gnu::noinline]] void Step::AfterTick() { benchmark::ClobberMemory(); }

// The least a frame could cost: three virtual calls per component.
void BM_Baseline3000VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Step>> steps;
  for (int i = 0; i < kComponents; ++i) {
    steps.push_back(std::make_unique<Step>());
    // Hide the dynamic type, so the calls stay virtual as the engine's are.
    Step* raw = steps.back().get();
    benchmark::DoNotOptimize(raw);
  }
  for (auto _ : state) {
    for (auto& s : steps) s->PhysicsStep();
    for (auto& s : steps) s->Tick();
    for (auto& s : steps) s->AfterTick();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Baseline3000VirtualCalls);

}  // namespace
