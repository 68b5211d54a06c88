#pragma once
// One run of the game in a desktop window: the engine on the real clock with
// the game's scenes and the player's save, booted at scene 0 and played
// until the window closes or the game quits; the save is written at the end,
// as the game does when it quits.
//
//   std::string why;
//   if (auto status = WindowGame::Play(windowOptions, saveDir, buildList, &GameWiring::Wire, why)) return *status;
//   std::cerr << "autodromo: no display (" << why << "); running --headless\n";

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/window/WindowOptions.h"
#include "engine/Scene.h"

namespace engine {
class Engine;
}  // namespace engine

class WindowGame {
 public:
  // The exit status of the run, or nothing (with the reason in `why`) when no
  // window can be opened: then nothing was started and nothing saved.
  // `saveDir` empty: the player's data directory. `wire` fills the engine's
  // ports before the first scene loads (nullptr: the defaults).
  using Wiring = void (*)(engine::Engine&);
  [[nodiscard]] static std::optional<int> Play(const WindowOptions& options, const std::filesystem::path& saveDir,
                                               std::vector<engine::SceneDefinition> buildList, Wiring wire,
                                               std::string& why);
};
