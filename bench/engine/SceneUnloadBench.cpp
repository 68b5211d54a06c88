// Unloading a scene of static ground pieces, as a circuit is: the time per
// piece for a scene 16 times larger against the small one, in one run. A
// figure near 1 is unload time growing with the scene; 16 is its square.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PolygonCollider.h"
#include "engine/SceneObject.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmall = 1000;
constexpr int kScale = 16;

// `pieces` one-metre squares side by side under one parent, each an object
// with a static surface collider, as the circuit builder lays the road.
void BuildPieces(int pieces) {
  engine::SceneObject& road = engine::SceneObject::Create("road");
  for (int i = 0; i < pieces; ++i) {
    engine::SceneObject& piece = engine::SceneObject::Create("piece", &road.transform());
    piece.transform().localPosition = {static_cast<float>(i % 200), 0, static_cast<float>(i / 200)};
    auto& collider = piece.Add<engine::PolygonCollider>();
    collider.setIsSurface(true);
    collider.setIsStatic(true);
    collider.setPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  }
}

double UnloadSeconds(int pieces) {
  engine::Engine e(engine::EngineOptions{.persistentPrefs = false});
  e.SetBuildList({{.name = "pieces", .build = [pieces] { BuildPieces(pieces); }}, {.name = "empty", .build = [] {}}});
  e.SwitchSceneNow(0);
  e.RunFrames(1);
  const auto start = Clock::now();
  e.SwitchSceneNow(1);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SceneUnloadPerPiece(benchmark::State& state) {
  double small = 0;
  double large = 0;
  for (auto _ : state) {
    small += UnloadSeconds(kSmall);
    large += UnloadSeconds(kSmall * kScale);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["small_us_per_piece"] = small / n / kSmall * 1e6;
  state.counters["large_us_per_piece"] = large / n / (kSmall * kScale) * 1e6;
  state.counters["large_over_small_per_piece"] = (large / (kSmall * kScale)) / (small / kSmall);
}
BENCHMARK(BM_SceneUnloadPerPiece)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
