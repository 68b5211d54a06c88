/*
 * Puts a race scene together from a track key. RaceScene::Build makes the loading screen first,
 * because the way back to the menu goes through it, then asks for the circuit's geometry. Without
 * geometry it builds just a message and a menu button. Otherwise it creates the managers, the
 * circuit, the camera and the start grids, and then hangs the lap timer and the flag on the
 * start/finish line. The HUD and the record boards come last, since they take the objects made
 * before them.
 */
#include "scenes/RaceScene.h"

#include <optional>

#include "content/CircuitCatalogue.h"
#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_SceneManager.h"
#include "kit/DRV_Spawner.h"
#include "online/NuvemManager.h"
#include "progress/SaveKeys.h"
#include "racing/ControleSpaw.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/LapTimeManager.h"
#include "racing/LoadingScreenBarSystem.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"
#include "racing/VibrationManager.h"
#include "racing/ZebraSFXManager.h"
#include "scenes/CloudSaveBuilder.h"
#include "scenes/LoadingScreenBuilder.h"
#include "scenes/RaceSceneHud.h"
#include "scenes/RaceSceneRanking.h"
#include "scenes/SceneUi.h"
#include "sim/TrackGeometry.h"

namespace {

constexpr std::string_view kFlagMaterial = "Circuit/Flag";
constexpr engine::Color kFlagColor{0.05F, 0.05F, 0.05F, 1};

// The race's own account manager: it posts the laps to the boards, sends
// the achievement record after a finished task, and hands the backend's
// answers to the game during the race.
NuvemManager& BuildNuvemManager(LoadingScreenBarSystem& loader) {
  // The loader is passed in because the manager keeps a link to it; the cloud save then goes on
  // the manager's own object.
  NuvemManager& manager = engine::SceneObject::Create("NuvemManager").Add<NuvemManager>();
  manager.LoadingScreenBarSystem = loader;
  // This catalogue lives only until the function returns. That is enough, as CloudSaveBuilder
  // reads it during the call and keeps no pointer to it. A damaged catalogue is passed on as null,
  // and the save is then built without track records.
  const std::optional<TrackCatalogue> tracks = TrackCatalogue::LoadDefault();
  CloudSaveBuilder::Build(manager, tracks ? &*tracks : nullptr);
  return manager;
}

// The boards of the layout and direction chosen in the menu, when they have one.
void BuildRanking(NuvemManager& manager, const std::string& trackKey) {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  // Both choices fall back to 0 when the menu has stored nothing, so a race started without a
  // choice uses the first identifiers.
  const std::optional<std::string> board =
      RaceIds::LeaderboardBaseName(trackKey, prefs.GetInt(SaveKeys::kIdSpaw, 0), prefs.GetInt(SaveKeys::kIdTracado, 0));
  if (board) RaceSceneRanking::Build(manager, *board);
}

// Races report finished tasks to the achievements through the manager's
// instance, so every race scene holds one, without the screen's controls.

void BuildAchievements() {
  GerenciadorConquistas& manager = engine::SceneObject::Create("GerenciadorConquistas").Add<GerenciadorConquistas>();
  // The manager exists even when the catalogue cannot be read; it is then just not filled from it.
  if (const auto catalogue = TrackCatalogue::LoadDefault()) manager.fillFromCatalogue(*catalogue);
}

// The curbs' rattle and the phone's pulses. The clip's name tells the
// window which sound to make.
void BuildFeedback() {
  constexpr std::string_view kZebraClip = "Audio/zebra";
  // Asks for the shared clip first and creates one under the same name only when none is found.
  engine::AudioClip* clip = engine::Assets::LoadShared<engine::AudioClip>(kZebraClip).get();
  if (clip == nullptr) clip = &engine::Assets::Create<engine::AudioClip>(std::string(kZebraClip), "zebra_curb", 0.12F);
  engine::SceneObject::Create("ZebraSFXManager").Add<ZebraSFXManager>().zebraClip = clip;
  engine::SceneObject::Create("VibrationManager").Add<VibrationManager>();
}

DRV_Camera& BuildCamera() {
  engine::SceneObject& object = engine::SceneObject::Create("DRV_Camera");
  // The primary tag marks this object as the scene's main camera.
  object.setTag(std::string(engine::Camera::kPrimaryTag));
  object.Add<engine::Camera>();
  return object.Add<DRV_Camera>();
}

// Every start grid gets the kit's spawner; the one ControleSpaw switches on
// puts the chosen car on the grid as the scene wakes.
void BuildControleSpaw(const BuiltCircuit& circuit) {
  for (const engine::Ref<engine::SceneObject>& spawner : circuit.spawners) {
    // A reference may be empty, so each is resolved before the component is added.
    if (engine::SceneObject* object = spawner.get()) object->Add<DRV_Spawner>();
  }
  ControleSpaw& controle = engine::SceneObject::Create("ControleSpaw").Add<ControleSpaw>();
  engine::Ref<engine::SceneObject>* tracados[] = {&controle.TracadoA, &controle.TracadoB, &controle.TracadoC};
  // Stops at the shorter of the two lists: a circuit with two layouts fills TracadoA and TracadoB
  // and leaves TracadoC as it was, and layouts past the third are not taken.
  for (std::size_t i = 0; i < circuit.tracados.size() && i < std::size(tracados); ++i) {
    *tracados[i] = circuit.tracados[i];
  }
  controle.Spawner1 = circuit.spawners[0];
  controle.Spawner2 = circuit.spawners[1];
  controle.Spawner3 = circuit.spawners[2];
}

engine::ShapeRenderer& BuildFlag(const TrackGeometry& geometry, engine::SceneObject& line) {
  // The flag is a child of the line's object, so it shares the line's lifetime and visibility.
  engine::SceneObject& flag = engine::SceneObject::Create("largada", &line.transform());
  const TrackVec end = geometry.line().leftEnd();
  flag.transform().setPosition({static_cast<float>(end.x), 0, static_cast<float>(end.z)});
  engine::ShapeRenderer& renderer = flag.Add<engine::ShapeRenderer>();
  renderer.mesh = "largada";
  // The centre lies at half the height so that the pole stands on the ground: a height of 4 puts
  // the centre at 2 and the bounds from 0 to 4.
  renderer.meshBounds = {.center = {0, RaceScene::kFlagHeight / 2, 0}, .size = {0.6F, RaceScene::kFlagHeight, 0.6F}};
  // The material is shared by name, so a later call finds the same one and sets its colour again.
  engine::Material& material = engine::MaterialLibrary::current().GetOrCreate(kFlagMaterial);
  material.setColor(kFlagColor);
  renderer.setMaterial(&material);
  return renderer;
}

// Without a circuit the player can only go back.
void BuildBrokenScene(LoadingScreenBarSystem& loader, const std::string& trackKey) {
  engine::Canvas& canvas = engine::Canvas::Create("CanvasCorrida");
  SceneUi::Label("erroTxt", canvas.transform(), {460, 380, 1000, 120}, "Circuit \"" + trackKey + "\" unavailable", 40);
  // The button leaves through the loader, so the player sees the normal loading screen on the way
  // to the menu.
  SceneUi::MakeButton(
      "btnVoltarMenu", canvas.transform(), {780, 560, 360, 100}, "MENU",
      SceneUi::Bind(loader, &LoadingScreenBarSystem::loadingScreen, LoadingScreenBarSystem::kMenuSceneIndex));
}

}  // namespace

void RaceScene::Build(const std::string& trackKey) {
  DRV_SceneManager::Instance().StartScene();
  LoadingScreenBarSystem& loader = LoadingScreenBuilder::Build(false);
  std::string error;
  // A null result means failure, and the reason is then in `error`; the check must come before
  // `*geometry` is used below.
  const std::shared_ptr<const TrackGeometry> geometry = CircuitBuilder::Geometry(trackKey, &error);
  if (geometry == nullptr) {
    engine::Log::Error("[RaceScene] No circuit for \"" + trackKey + "\": " + error);
    BuildBrokenScene(loader, trackKey);
    return;
  }
  BuildAchievements();
  NuvemManager& nuvem = BuildNuvemManager(loader);
  BuildFeedback();
  const BuiltCircuit circuit = CircuitBuilder::Build(*geometry);
  DRV_Camera& camera = BuildCamera();
  BuildControleSpaw(circuit);

  engine::SceneObject* line = circuit.line.get();
  if (line == nullptr) {
    engine::Log::Error("[RaceScene] Circuit \"" + trackKey + "\" has no start/finish line");
    return;
  }
  LapTimeManager& lap = line->Add<LapTimeManager>();
  // The timer holds a pointer to the flag's renderer, which is how the flag can be shown and
  // hidden during the race.
  lap.largada = &BuildFlag(*geometry, *line);
  RaceSceneHud::Build(lap, loader, camera, geometry->name());
  // The boards need the account manager, so this must follow BuildNuvemManager.
  BuildRanking(nuvem, trackKey);
}

std::vector<RaceSceneEntry> RaceScene::List() {
  const auto catalogue = TrackCatalogue::LoadDefault();
  return catalogue ? catalogue->RaceScenes() : std::vector<RaceSceneEntry>{};
}

void BuildRaceScene(const std::string& trackKey) { RaceScene::Build(trackKey); }
