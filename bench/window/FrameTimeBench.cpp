// What a race frame costs in the desktop window at 1280×720: the game's own
// race scene (the first circuit, the lap chooser confirmed, the car on the
// grid under the chase camera), one engine frame and the frame drawn, at each
// graphics quality level. The baseline, timed in the same run, is a frame of
// an empty scene: the same window, engine and UI pass with no world in it,
// so the ratio is what the circuit, the cars and the HUD cost. Each run also
// reports the world's triangles and the frame time in milliseconds.
//
// Needs a display (Xvfb will do): without one every case is skipped.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/window/DesktopWindow.h"
#include "engine/Engine.h"
#include "engine/GraphicsQuality.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameWiring.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneList.h"

namespace {

using Clock = std::chrono::steady_clock;

// The empty frame's time, measured first in the run.
double baselineMs = 0;

struct Run {
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<engine::Engine> engine;
  ~Run() {
    window.reset();
    if (engine) engine->Shutdown();
  }
};

// One frame run and drawn.
void Frame(Run& run) {
  run.engine->Frame();
  run.window->Present(*run.engine);
}

// A window and an engine playing the game's first race, or an empty scene.
std::unique_ptr<Run> Open(benchmark::State& state, bool race) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto run = std::make_unique<Run>();
  std::string why;
  run->window = DesktopWindow::Open(WindowOptions{}, why);
  if (!run->window) {
    state.SkipWithError(("no display: " + why).c_str());
    return nullptr;
  }
  run->engine = std::make_unique<engine::Engine>(engine::EngineOptions{.persistentPrefs = false, .manualClock = false});
  if (!race) {
    run->engine->SetBuildList({{"Empty", [] {}}});
    run->engine->SwitchSceneNow(0);
    return run;
  }
  run->engine->SetBuildList(SceneList::Build());
  GameWiring::Wire(*run->engine);
  run->engine->prefs().SetInt("idTracado", 1);
  run->engine->prefs().SetInt("idSpaw", 1);
  run->engine->SwitchSceneNow(RaceScene::List().front().buildIndex);
  for (int i = 0; i < 30; ++i) Frame(*run);
  if (engine::SceneObject* confirm = engine::SceneObject::FindNamed("btnConfirmarVolta")) {
    confirm->Find<engine::Button>()->Click();
  }
  for (int i = 0; i < 30; ++i) Frame(*run);
  return run;
}

void Frames(benchmark::State& state, bool race) {
  const std::unique_ptr<Run> run = Open(state, race);
  if (!run) return;
  engine::GraphicsQuality::SetLevel(static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) Frame(*run);
  double seconds = 0;
  double engineSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    run->engine->Frame();
    const auto ran = Clock::now();
    run->window->Present(*run->engine);
    const auto end = Clock::now();
    seconds += std::chrono::duration<double>(end - start).count();
    engineSeconds += std::chrono::duration<double>(ran - start).count();
  }
  const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  // Where the frame goes: the game's own frame, and the drawing (the rest).
  state.counters["engine_ms"] = 1000.0 * engineSeconds / static_cast<double>(state.iterations());
  state.counters["triangles"] = static_cast<double>(run->window->worldTriangles());
  if (!race) {
    baselineMs = ms;
  } else if (baselineMs > 0) {
    state.counters["x_empty_frame"] = ms / baselineMs;
  }
}

void BM_EmptyFrame(benchmark::State& state) { Frames(state, false); }
void BM_RaceFrame(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_EmptyFrame)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RaceFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
