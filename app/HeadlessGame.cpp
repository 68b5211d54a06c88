#include "app/HeadlessGame.h"

#include "app/BackendSetup.h"
#include "engine/Prefs.h"
#include "scenes/GameWiring.h"

namespace {

engine::EngineOptions EngineOptionsFor(const HeadlessGameOptions& options) {
  return engine::EngineOptions{
      .saveDirectory = options.saveDir.empty() ? engine::Prefs::DefaultDirectory() : options.saveDir,
      .persistentPrefs = options.persistentSave,
      // Headless time moves by whole frames, so every run is the same run.
      .manualClock = true,
  };
}

}  // namespace

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options, std::vector<engine::SceneDefinition> buildList)
    : engine_(EngineOptionsFor(options)), console_(engine_), backendUrl_(options.backendUrl) {
  engine_.SetBuildList(std::move(buildList));
  GameWiring::Wire(engine_);
  BackendSetup::Connect(engine_, backendUrl_);
}

HeadlessGame::~HeadlessGame() { engine_.Shutdown(); }

void HeadlessGame::Boot() { engine_.SwitchSceneNow(0); }

bool HeadlessGame::Save() { return engine_.prefs().Save(); }
