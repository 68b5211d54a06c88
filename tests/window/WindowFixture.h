#pragma once
// A real window on whatever display there is (Xvfb in CI) running the
// engine on the real clock. Every test that needs one skips when no display
// can be opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/CameraMatrices.h"
#include "app/window/DesktopWindow.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

class WindowFixture : public ::testing::Test {
 protected:
  // The scenes the engine plays; the boot scene first.
  virtual std::vector<engine::SceneDefinition> Scenes() = 0;
  // How the window opens.
  virtual WindowOptions Options() { return {}; }

  void SetUp() override {
    // A machine without a sound card still runs every sound path.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    window_ = DesktopWindow::Open(Options(), why);
    if (!window_) GTEST_SKIP() << "no display to open a window on: " << why;
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.persistentPrefs = false, .manualClock = false});
    engine_->SetBuildList(Scenes());
    engine_->SwitchSceneNow(0);
  }

  // Runs frames until `done` holds; false when `seconds` of real time ran out first.
  bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until || !window_->Step(*engine_)) return false;
    }
    return true;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(window_->Step(*engine_));
  }
  bool InScene(const std::string& name) {
    return StepUntil([this, name] { return engine_->currentScene().name == name; });
  }

  // Where a canvas point lies in the window.
  engine::Vector2 WindowPoint(engine::Vector2 canvas) const { return window_->canvasView().ToWindow(canvas); }

  // Where a world point is drawn in the window, through the primary camera
  // (off the window when there is none or the point is behind it).
  engine::Vector2 OnScreen(engine::Vector3 world) const {
    const engine::Camera* camera = engine::Camera::primary();
    if (camera == nullptr) return {-1, -1};
    return CameraMatrices::Of(*camera, window_->windowSize()).ToWindow(world).value_or(engine::Vector2{-1, -1});
  }

  // Saves the last frame where AUTODROMO_SCREENSHOTS points (to look at), else
  // in the test's temporary directory; the picture itself.
  RgbImage Screenshot(const std::string& name) {
    const char* dir = std::getenv("AUTODROMO_SCREENSHOTS");
    const std::filesystem::path folder =
        std::filesystem::path(dir != nullptr ? std::string(dir) : ::testing::TempDir());
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(window_->SaveScreenshot(folder / (name + ".png"), error)) << error;
    return window_->Capture();
  }

  // Share of pixels that differ from the most common colour, and the number
  // of colours seen: a blank or one-colour window has 0 and 1.
  struct Variety {
    double shareOffBackground = 0;
    std::size_t colours = 0;
  };
  static Variety VarietyOf(const RgbImage& image) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
      ++counts[(image.pixels[i] << 16) | (image.pixels[i + 1] << 8) | image.pixels[i + 2]];
    }
    std::size_t most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    const std::size_t total = image.pixels.size() / 3;
    return {total == 0 ? 0 : 1.0 - static_cast<double>(most) / static_cast<double>(total), counts.size()};
  }
  static std::array<std::uint8_t, 3> PixelAt(const RgbImage& image, engine::Vector2 p) {
    const auto x = static_cast<std::size_t>(std::clamp(static_cast<int>(p.x), 0, image.width - 1));
    const auto y = static_cast<std::size_t>(std::clamp(static_cast<int>(p.y), 0, image.height - 1));
    const std::size_t at = (y * static_cast<std::size_t>(image.width) + x) * 3;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
  }

  // Whether a pixel shows a colour, give or take `tolerance` in each channel.
  static bool Near(std::array<std::uint8_t, 3> p, engine::Color c, int tolerance = 16) {
    auto close = [tolerance](std::uint8_t got, float want) {
      return std::abs(static_cast<int>(got) - static_cast<int>(want * 255)) <= tolerance;
    };
    return close(p[0], c.r) && close(p[1], c.g) && close(p[2], c.b);
  }

  // Declared first, so the window (and its hooks into the engine) goes first.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<DesktopWindow> window_;
};
