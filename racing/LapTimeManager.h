#pragma once
// One race on the start/finish line: the player picks the number of laps,
// crosses the line to start the clock, and every later crossing after the
// mid-lap checkpoint counts a lap. A lap during which the car left the track
// counts as driven but can never be a best. At the finish the race pays
// coins, stores a new personal best under the best-time keys, submits the
// race's best lap to the overall and class boards and reports the finished
// task to the achievements.
//
// Lives on the line object, whose collider is a trigger volume; the scene
// builder sets the texts, panels and the flag. The car is found when the race
// starts (the spawner has put it on the grid by then).

#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Text.h"

class DRV_WheelCollider;
class DRV_CarControllerV3;
class DRV_Camera;

class LapTimeManager : public engine::Component {
 public:
  // ---- the race best and the stored best
  float bestTimeSegundos = 0;       // seconds part of the best valid lap of this race (0: none yet)
  int bestTimeMinutos = 0;          // its minutes part
  float bestTimeSegundosAtual = 0;  // seconds part of the stored personal best, read at the finish
  int bestTimeMinutosAtual = 0;     // its minutes part

  // ---- the lap clock
  float segundosLapTime = 0;  // seconds of the current lap, 0 <= value < 60
  // The current lap in seconds without the minute split; held at 0 while the
  // lap is invalid, so only clean laps ever reach the boards.
  float segundosLapTimeTotal = 0;
  float bestSegundosLapTimeTotal = 0;  // best valid lap of this race in seconds (0: none); what is submitted
  int minutosLapTime = 0;
  int voltaAtual = 1;  // the lap being driven
  int qntVoltas = 3;   // laps of the race, 1..10

  // ---- the HUD and panels
  engine::Ref<engine::Text> segundosTxt;
  engine::Ref<engine::Text> minutosTxt;
  engine::Ref<engine::Text> bestSegundosTxt;
  engine::Ref<engine::Text> bestMinutosTxt;
  engine::Ref<engine::Text> bestSegundosFinalTxt;
  engine::Ref<engine::Text> bestMinutosFinalTxt;
  engine::Ref<engine::Text> lastSegundosTxt;
  engine::Ref<engine::Text> lastMinutosTxt;
  engine::Ref<engine::Text> voltaAtualTxt;
  engine::Ref<engine::Text> voltaTotalTxt;
  engine::Ref<engine::Text> qntVoltasTxt;
  engine::Ref<engine::SceneObject> painelVoltaInvalida;
  engine::Ref<engine::SceneObject> painelInicial;
  engine::Ref<engine::SceneObject> painelFinal;
  engine::Ref<engine::SceneObject> hudCanvas;
  engine::Ref<engine::ShapeRenderer> largada;      // the start/finish flag
  engine::Ref<engine::SceneObject> cameraDestroy;  // removed in first-person camera mode

  // ---- coins
  // The wallet as read when the race scene started, plus the rewards paid since.
  static inline int totaldinheiro = 0;
  engine::Ref<engine::Text> qtdDinheiroTxt;
  int qtdDinheiro = 0;  // coins earned in this race

  int defaultValue = 99;  // what a stored best that does not exist reads as

  // ---- the race's identifiers, read at each counted lap
  int idSpaw = 0;
  int idTracado = 0;
  std::string nomeMapa;

  bool startTime = false;
  bool finishedRace = false;

  // ---- the player's car and the kit's camera
  engine::Ref<DRV_WheelCollider> wheelCollider;  // its first wheel: the one whose track-limit flag counts
  engine::Ref<DRV_CarControllerV3> carController;
  engine::Ref<DRV_Camera> drvCamera;

  // Achievement task keys whose record was already uploaded since the game
  // started: the upload happens once per task and run.
  static inline std::set<std::string> _sincronizadosNestaSessao;  // NOLINT(readability-identifier-naming)

  // ---- lifecycle
  void Begin() override;
  void Tick() override;
  void TriggerEntered(engine::Collider& other) override;

  // ---- the screen's operations
  void aumentarQntVolta();
  void diminuirQntVolta();
  void confirmarVolta();
  void ativarBandeiraFinal();
  void destruirCameraFps();
  void SalvarNoLeaderbord();  // NOLINT(readability-identifier-naming)
  void SendToClass(const std::string& baseBoard, float time, const std::string& classeCarro);  // NOLINT

 private:
  void setLapCountLabel(const char* phrase);
  void countLap();
  void finishRace();
  void storeBest(const std::string& classeCarro);
  void reportFinishedTask(const std::string& classeCarro);
  void setCanControl(bool canControl);
  [[nodiscard]] bool lapInvalid() const;
};
