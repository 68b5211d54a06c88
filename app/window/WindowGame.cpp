#include "app/window/WindowGame.h"

#include "app/window/DesktopWindow.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

std::optional<int> WindowGame::Play(const WindowOptions& options, const std::filesystem::path& saveDir,
                                    std::vector<engine::SceneDefinition> buildList, Wiring wire, std::string& why) {
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(options, why);
  if (!window) return std::nullopt;
  int status = 0;
  {
    engine::Engine engine(engine::EngineOptions{
        .saveDirectory = saveDir.empty() ? engine::Prefs::DefaultDirectory() : saveDir,
        // A person plays: time is the wall clock's.
        .manualClock = false,
    });
    engine.SetBuildList(std::move(buildList));
    if (wire != nullptr) wire(engine);
    engine.SwitchSceneNow(0);
    status = window->Run(engine);
    // The window lets go of the engine's hooks before the engine goes.
    window.reset();
    engine.Shutdown();
  }
  return status;
}
