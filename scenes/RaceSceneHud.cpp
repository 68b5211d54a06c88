/*
 * Builds the race screens in code and hands the controls that change during play to the lap timer
 * through its fields. RaceSceneHud::Build makes the HUD canvas first, with the driving controls on
 * it, then one canvas that holds both the lap chooser and the results panel. Data goes out through
 * the stored texts and panels; clicks come back through handlers that hold the timer, the loader
 * and the camera weakly. The results panel and the invalid-lap warning are built complete and then
 * switched off, while the chooser is left on.
 */
#include "scenes/RaceSceneHud.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/DRV_Camera.h"
#include "racing/LapTimeManager.h"
#include "racing/LoadingScreenBarSystem.h"
#include "scenes/RaceSceneControls.h"
#include "scenes/SceneUi.h"
#include "services/Localization.h"

namespace {

constexpr engine::Color kInvalidColor{0.55F, 0.05F, 0.05F, 0.9F};
constexpr engine::Color kCaptionColor{0.75F, 0.77F, 0.8F, 1};
constexpr int kCaptionSize = 26;
constexpr int kTimeSize = 56;
constexpr int kSmallTimeSize = 34;

// The lookup happens once, while the screen is being built, and gives a plain string. A label made
// from it does not follow a later language change, unlike one made with SceneUi::PhraseLabel.
std::string Phrase(const char* name) { return services::Localization::Instance().Get(name); }

// `phrase` is a translation name and goes through Phrase. Text to be shown as it stands, such as
// the circuit's name or a number, goes straight to SceneUi::Label instead.
engine::Text& Caption(const char* name, engine::Transform& parent, engine::Rect rect, const char* phrase,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
  engine::Text& caption = SceneUi::Label(name, parent, rect, Phrase(phrase), kCaptionSize, alignment);
  caption.color = kCaptionColor;
  return caption;
}

// A time as minutes and seconds side by side: "1" ":5.250".
void TimePair(engine::Transform& parent, engine::Rect rect, int fontSize, engine::Ref<engine::Text>& minutos,
              const char* minutosName, engine::Ref<engine::Text>& segundos, const char* segundosName) {
  // The minutes take 30% of the width, aligned right, and the seconds take the rest, aligned left,
  // so the two meet at the split whatever their length. For the 480-wide clock at x 20 the minutes
  // are 144 wide and the seconds start at x 164 with 336.
  const float minutesWidth = rect.width * 0.3F;
  minutos = &SceneUi::Label(minutosName, parent, {rect.x, rect.y, minutesWidth, rect.height}, "0", fontSize,
                            engine::TextAnchor::MiddleRight);
  segundos =
      &SceneUi::Label(segundosName, parent, {rect.x + minutesWidth, rect.y, rect.width - minutesWidth, rect.height},
                      ":0.000", fontSize, engine::TextAnchor::MiddleLeft);
}

// Fills the HUD part of the timer's fields. Child rectangles are relative to their panel, so a
// panel can be moved without touching what is in it.
void BuildHud(LapTimeManager& lap, DRV_Camera& camera, const std::string& circuitName) {
  engine::Canvas& canvas = engine::Canvas::Create("hudCanvas", RaceSceneHud::kHudSortingOrder);
  engine::Transform& root = canvas.transform();
  // The timer gets the whole canvas object. The driving controls are built under the same root, so
  // switching this object off or on takes them along.
  lap.hudCanvas = &canvas.sceneObject();
  // Under the HUD, so the car's controls appear with it when the laps are chosen.
  RaceSceneControls::Build(root);

  // The lap count, top left.
  engine::Transform& voltas = SceneUi::Panel("pnlVolta", root, {40, 30, 320, 120}).transform();
  Caption("voltaTxt", voltas, {20, 8, 280, 34}, "VOLTA");
  // The count is split like the times: the current lap is aligned right up to x 140 and the total,
  // with its slash, aligned left from there, so it reads as "1/3".
  lap.voltaAtualTxt =
      &SceneUi::Label("voltaAtualTxt", voltas, {20, 42, 120, 70}, "1", kTimeSize, engine::TextAnchor::MiddleRight);
  lap.voltaTotalTxt =
      &SceneUi::Label("voltaTotalTxt", voltas, {140, 42, 160, 70}, "/3", kTimeSize, engine::TextAnchor::MiddleLeft);

  // The running lap, top centre, with the invalid-lap warning under it.
  engine::Transform& clock = SceneUi::Panel("pnlTempo", root, {700, 30, 520, 120}).transform();
  Caption("tempoTxt", clock, {20, 8, 480, 34}, "TEMPO");
  TimePair(clock, {20, 42, 480, 70}, kTimeSize, lap.minutosTxt, "minutosTxt", lap.segundosTxt, "segundosTxt");
  // The warning is a panel of its own under the root, not a child of the clock, so it can be shown
  // and hidden while the clock stays. It starts at y 165, 15 below the clock's end at 30 + 120.
  engine::SceneObject& invalida =
      SceneUi::Panel("painelVoltaInvalida", root, {700, 165, 520, 70}, kInvalidColor).sceneObject();
  SceneUi::Label("Text", invalida.transform(), {0, 0, 520, 70}, Phrase("VOLTA INVÁLIDA"), 36);
  invalida.setActive(false);
  lap.painelVoltaInvalida = &invalida;

  // The race best and the last lap, top right.
  engine::Transform& tempos = SceneUi::Panel("pnlTempos", root, {1500, 30, 380, 180}).transform();
  Caption("melhorTxt", tempos, {20, 10, 140, 75}, "MELHOR");
  TimePair(tempos, {150, 10, 220, 75}, kSmallTimeSize, lap.bestMinutosTxt, "bestMinutosTxt", lap.bestSegundosTxt,
           "bestSegundosTxt");
  Caption("ultimaTxt", tempos, {20, 95, 140, 75}, "ÚLTIMA");
  TimePair(tempos, {150, 95, 220, 75}, kSmallTimeSize, lap.lastMinutosTxt, "lastMinutosTxt", lap.lastSegundosTxt,
           "lastSegundosTxt");
  // Replaces the "0" and ":0.000" that TimePair wrote, so that the last lap reads "-:--.---"
  // before there is one. It has to follow the TimePair call, which sets both references; they are
  // used here without a null check.
  lap.lastSegundosTxt.get()->text = ":--.---";
  lap.lastMinutosTxt.get()->text = "-";

  // The camera button steps the kit's camera; in first person the lap timer
  // then removes what would stand in the driver's view.
  engine::Ref<LapTimeManager> timer(lap);
  // The click handler stays with the button, so it keeps weak references and asks for each object
  // at the click. If one of the two is gone, the other is still called.
  engine::Ref<DRV_Camera> kitCamera(camera);
  SceneUi::MakeButton("btnCamera", root, {1760, 230, 120, 120}, Phrase("CÂMERA"), [timer, kitCamera] {
    if (DRV_Camera* c = kitCamera.get()) c->ChangeCamera();
    if (LapTimeManager* t = timer.get()) t->destruirCameraFps();
  });
  // The circuit's name under the lap count: clutter in the driver's view.
  engine::SceneObject& banner = SceneUi::Panel("cameraDestroy", root, {40, 165, 320, 50}).sceneObject();
  SceneUi::Label("nomeCircuitoTxt", banner.transform(), {0, 0, 320, 50}, circuitName, kCaptionSize);
  // The banner hangs on the root and not on the lap count panel, so it can be removed without
  // taking the count with it.
  lap.cameraDestroy = &banner;
}

// The chooser is left active, so it shows as soon as the scene does. Its 800×480 panel at (560,
// 300) has its centre at (960, 540), the middle of the canvas.
void BuildLapChooser(LapTimeManager& lap, engine::Transform& root) {
  engine::SceneObject& painel = SceneUi::Panel("painelInicial", root, {560, 300, 800, 480}).sceneObject();
  engine::Transform& t = painel.transform();
  Caption("tituloTxt", t, {0, 30, 800, 60}, "NÚMERO DE VOLTAS", engine::TextAnchor::MiddleCenter);
  SceneUi::MakeButton("btnDiminuirVolta", t, {80, 150, 160, 160}, "-",
                      SceneUi::Bind(lap, &LapTimeManager::diminuirQntVolta));
  // The text starts empty, so no number shows until one is written through this field.
  lap.qntVoltasTxt = &SceneUi::Label("qntVoltasTxt", t, {260, 150, 280, 160}, "", 48);
  SceneUi::MakeButton("btnAumentarVolta", t, {560, 150, 160, 160}, "+",
                      SceneUi::Bind(lap, &LapTimeManager::aumentarQntVolta));
  SceneUi::MakeButton("btnConfirmarVolta", t, {220, 350, 360, 100}, Phrase("CONFIRMAR"),
                      SceneUi::Bind(lap, &LapTimeManager::confirmarVolta));
  lap.painelInicial = &painel;
}

// Builds the panel while it is active and hides it as the last step. Its fields are set by then,
// so the texts can be filled before the panel is shown.
void BuildResults(LapTimeManager& lap, LoadingScreenBarSystem& loader, engine::Transform& root) {
  engine::SceneObject& painel = SceneUi::Panel("painelFinal", root, {560, 240, 800, 600}).sceneObject();
  engine::Transform& t = painel.transform();
  Caption("tituloTxt", t, {0, 30, 800, 70}, "CORRIDA CONCLUÍDA", engine::TextAnchor::MiddleCenter);
  Caption("melhorVoltaTxt", t, {0, 120, 800, 50}, "MELHOR VOLTA", engine::TextAnchor::MiddleCenter);
  TimePair(t, {150, 180, 500, 100}, kTimeSize + 8, lap.bestMinutosFinalTxt, "bestMinutosFinalTxt",
           lap.bestSegundosFinalTxt, "bestSegundosFinalTxt");
  lap.qtdDinheiroTxt = &SceneUi::Label("qtdDinheiroTxt", t, {0, 300, 800, 90}, "+$0", 52);
  // The label starts out white like the others, so the accent colour has to be set after it is
  // made.
  lap.qtdDinheiroTxt.get()->color = SceneUi::kAccentColor;
  SceneUi::MakeButton(
      "btnVoltarMenu", t, {40, 460, 340, 100}, Phrase("MENU"),
      SceneUi::Bind(loader, &LoadingScreenBarSystem::loadingScreen, LoadingScreenBarSystem::kMenuSceneIndex));
  // Another go at the same race, with the same car and laps chosen afresh:
  // this scene loaded again behind the loading screen, as the menu button
  // loads the menu.
  engine::Ref<LoadingScreenBarSystem> loading(loader);
  // A lambda and not SceneUi::Bind, because Bind would fix its argument while the scene is being
  // built. Here the current scene's build index is read at the click.
  SceneUi::MakeButton("btnReiniciarCorrida", t, {420, 460, 340, 100}, Phrase("pausaReiniciar"), [loading] {
    if (LoadingScreenBarSystem* l = loading.get()) l->loadingScreen(engine::Scenes::current().buildIndex);
  });
  painel.setActive(false);
  lap.painelFinal = &painel;
}

}  // namespace

void RaceSceneHud::Build(LapTimeManager& lap, LoadingScreenBarSystem& loader, DRV_Camera& camera,
                         const std::string& circuitName) {
  BuildHud(lap, camera, circuitName);
  // Order 20 against the HUD's 10 puts the chooser and the results above the HUD and the driving
  // controls.
  engine::Canvas& panels = engine::Canvas::Create("CanvasCorrida", kPanelsSortingOrder);
  BuildLapChooser(lap, panels.transform());
  BuildResults(lap, loader, panels.transform());
}
