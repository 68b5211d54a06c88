#include "app/HeadlessGame.h"

#include <optional>

#include "app/BackendSetup.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "racing/RaceRunState.h"
#include "scenes/GameWiring.h"

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options, std::vector<engine::SceneDefinition> buildList)
    : options_(options), buildList_(std::move(buildList)), engine_(Start()), console_(*engine_) {
  console_.SetRestart([this] { return Restart(); });
}

HeadlessGame::~HeadlessGame() { engine_->Shutdown(); }

std::unique_ptr<engine::Engine> HeadlessGame::Start() const {
  auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{
      .saveDirectory = options_.saveDir.empty() ? engine::Prefs::DefaultDirectory() : options_.saveDir,
      .persistentPrefs = options_.persistentSave,
      // Headless time moves by whole frames, so every run is the same run.
      .manualClock = true,
  });
  engine->SetBuildList(buildList_);
  GameWiring::Wire(*engine);
  BackendSetup::Connect(*engine, options_.backendUrl);
  return engine;
}

void HeadlessGame::Boot() { engine_->SwitchSceneNow(0); }

bool HeadlessGame::Save() { return engine_->prefs().Save(); }

std::string HeadlessGame::NotSavedText() {
  return "the progress could not be saved in " + engine_->prefs().directory().string() +
         " (the log says why); this run's progress is lost";
}

void HeadlessGame::CarryLog(const std::vector<engine::LogLine>& lines) {
  // What the old run wrote that the script has not read yet (why its save
  // failed) is still there for `log`; it was echoed when it was written.
  engine::Log& log = engine_->Get<engine::Log>();
  const bool echo = log.echoes();
  log.SetEcho(false);
  for (const engine::LogLine& line : lines) {
    log.Append(line.level, line.context.empty() ? line.message : line.message + " (" + line.context + ")");
  }
  log.SetEcho(echo);
}

std::string HeadlessGame::Restart() {
  if (!options_.persistentSave) return "this run keeps its save in memory, which a restart would lose";
  const std::string failure = Save() ? std::string() : NotSavedText();
  if (!failure.empty()) lostProgress_ = true;
  std::optional<engine::WallTime> deviceTime;
  if (engine::ManualClock* clock = engine_->manualClock()) deviceTime = clock->utcNow();
  if (beforeRestart_) beforeRestart_();
  // Quitting: the save once more as the engine ends, then every object goes
  // with its teardown.
  engine_->Shutdown();
  std::vector<engine::LogLine> unread = engine_->Get<engine::Log>().TakeUnread();
  engine_.reset();
  RaceRunState::Clear();
  engine_ = Start();
  if (deviceTime) engine_->manualClock()->SetWallClock(*deviceTime);
  CarryLog(unread);
  console_.Rebind(*engine_);
  Boot();
  return failure;
}
