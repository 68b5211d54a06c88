// One frame of the main menu headless, every car of the catalogue in the
// garage (aim: 5 µs at most), against a frame of an engine with nothing in
// it, timed in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "kit/DRV.h"
#include "scenes/SceneList.h"
#include "services/DataDir.h"
#include "services/Localization.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void FrameLoop(benchmark::State& state, engine::Engine& e) {
  engine::ManualClock& clock = *e.manualClock();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    clock.Advance(kFrame);
    e.Frame();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(state.iterations());
}

void BM_MenuFrameWithTheFullGarage(benchmark::State& state) {
  auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
  localization->SetLanguage("en");
  services::Localization::SetInstance(std::move(localization));
  {
    engine::Engine e(engine::EngineOptions{.persistentPrefs = false});
    // Every car bought: the showroom holds them all.
    for (const CarTemplate& car : DRV::CarTemplates()) e.prefs().SetInt(car.listing.nomeCar, 1);
    e.SetBuildList(SceneList::Build());
    e.SwitchSceneNow(SceneList::kMenuIndex);
    // Long enough for the showroom's cars to settle on their stands.
    e.RunFrames(300, kFrame);
    FrameLoop(state, e);
  }
  services::Localization::SetInstance(nullptr);
}
BENCHMARK(BM_MenuFrameWithTheFullGarage);

void BM_BaselineEmptyEngineFrame(benchmark::State& state) {
  engine::Engine e(engine::EngineOptions{.persistentPrefs = false});
  e.RunFrames(1, kFrame);
  FrameLoop(state, e);
}
BENCHMARK(BM_BaselineEmptyEngineFrame);

}  // namespace
