/*
 * Times the laps of one race and settles it at the end. Confirming the lap count frees the car,
 * the first trigger entry starts the clock, and a later entry counts a lap only when the car has
 * passed the checkpoint. Each counted lap goes into the race best; the last one leads on to the
 * reward, the stored record, and then the leaderboard, task and upload. Two clocks run side by
 * side: minutes and seconds for the display and the record, and a total in plain seconds where 0
 * means no clean time.
 */
#include "racing/LapTimeManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/LapTimeRules.h"
#include "racing/RaceIds.h"
#include "racing/RacingOnline.h"
#include "services/Localization.h"

namespace {

constexpr float kFlagDelaySeconds = 2.0F;

// These helpers pass over unset references, so a scene may lack some of the texts and objects.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}
void SetColor(const engine::Ref<engine::Text>& text, engine::Color color) {
  if (engine::Text* t = text.get()) t->color = color;
}
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// The seconds of a time as the HUD shows them, ":7.500".
std::string SecondsText(float seconds) { return ":" + RaceIds::FormatF3(seconds); }

}  // namespace

// ============================================================================
// Lifecycle

void LapTimeManager::Begin() {
  totaldinheiro = Wallet::Balance();
  setActive(hudCanvas, false);
  setLapCountLabel("voltas");
  // References already set are kept; the scene is searched only for missing ones. The car has to
  // be found before setCanControl below, which does nothing without one.
  if (!wheelCollider) wheelCollider = engine::FindInScene<DRV_WheelCollider>();
  if (!carController) carController = engine::FindInScene<DRV_CarControllerV3>();
  // The car waits on the grid until the player has chosen the laps.
  setCanControl(false);
}

void LapTimeManager::Tick() {
  if (!startTime || finishedRace) return;
  const float dt = engine::Time::delta();
  segundosLapTime += dt;
  // The total is not carried into minutes: at 75.5 s the display reads 1 and ":15.500" while this
  // holds 75.5.
  if (!lapInvalid()) segundosLapTimeTotal += dt;
  // Carried before the texts are written, so they never show ":60.xxx".
  LapTimeRules::carryMinutes(minutosLapTime, segundosLapTime);
  SetText(segundosTxt, SecondsText(segundosLapTime));
  SetText(minutosTxt, RaceIds::FormatInteger(minutosLapTime));
  if (lapInvalid()) {
    // Repeated each frame while the flag is set. This class clears the flag only when the lap is
    // counted, so going off the track once spoils the whole lap.
    segundosLapTimeTotal = 0;
    setActive(painelVoltaInvalida, true);
    SetColor(segundosTxt, engine::Color::red());
    SetColor(minutosTxt, engine::Color::red());
  }
}

void LapTimeManager::TriggerEntered(engine::Collider& /*other*/) {
  // Every collider of the car enters on its own: the first entry after the
  // checkpoint counts the lap and clears the checkpoint, so the others count
  // nothing.
  if (!startTime) {
    // The clock starts at this crossing, not when the laps are confirmed, so the way from the grid
    // to the line is not timed.
    startTime = true;
    if (engine::ShapeRenderer* flag = largada.get()) flag->setEnabled(false);
  }
  DRV_CarControllerV3* car = carController.get();
  if (car != nullptr && car->isCollisionMiddle) countLap();
  // Equality means the last lap has begun: in a three-lap race the count that raises voltaAtual
  // from 2 to 3 already schedules the flag. Several colliders may schedule it more than once,
  // which only enables it again.
  if (voltaAtual == qntVoltas) After(kFlagDelaySeconds, [this] { ativarBandeiraFinal(); });
}

// ============================================================================
// A counted lap

void LapTimeManager::countLap() {
  startTime = false;
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  // Kept in members because the reward, the record keys and the task report all use them after
  // this method's own work.
  idSpaw = prefs.GetInt(SaveKeys::kIdSpaw, 0);
  idTracado = prefs.GetInt(SaveKeys::kIdTracado, 0);
  nomeMapa = PassarValorCenas::NameMapa;
  const std::string classeCarro = PassarValorCenas::classeCarro;

  const bool invalid = lapInvalid();
  // The wheel may have left the track in the very physics step that crossed
  // the line, before the clock saw it: such a lap has no clean time either.
  if (invalid) segundosLapTimeTotal = 0;
  // An invalid lap leaves the race best alone, though its time still appears as the last lap, in
  // red.
  if (!invalid) LapTimeRules::foldIntoRaceBest(minutosLapTime, segundosLapTime, bestTimeMinutos, bestTimeSegundos);
  if (segundosLapTimeTotal != 0) {
    // The test for 0 is needed because std::min would otherwise keep the 0 against every real
    // time. A lap of 75.5, an invalid one and a lap of 72.25 leave 72.25.
    bestSegundosLapTimeTotal =
        bestSegundosLapTimeTotal == 0 ? segundosLapTimeTotal : std::min(bestSegundosLapTimeTotal, segundosLapTimeTotal);
  }

  SetText(lastSegundosTxt, SecondsText(segundosLapTime));
  SetText(lastMinutosTxt, RaceIds::FormatInteger(minutosLapTime));
  SetColor(lastSegundosTxt, engine::Color::white());
  SetColor(lastMinutosTxt, engine::Color::white());

  if (DRV_CarControllerV3* car = carController.get()) car->isCollisionMiddle = false;

  if (invalid) {
    SetColor(lastSegundosTxt, engine::Color::red());
    SetColor(lastMinutosTxt, engine::Color::red());
    setActive(painelVoltaInvalida, false);
    // Without this the next lap would begin as invalid, since the clock checks the flag every
    // frame.
    if (DRV_WheelCollider* wheel = wheelCollider.get()) wheel->tempoInvalido = false;
    SetColor(segundosTxt, engine::Color::white());
    SetColor(minutosTxt, engine::Color::white());
  }

  SetText(bestSegundosTxt, SecondsText(bestTimeSegundos));
  SetText(bestMinutosTxt, RaceIds::FormatInteger(bestTimeMinutos));
  // Cleared only now, after the race best and the last-lap texts have taken their values.
  minutosLapTime = 0;
  segundosLapTime = 0;
  segundosLapTimeTotal = 0;
  startTime = true;

  // An invalid lap counts as a driven lap.
  if (voltaAtual < qntVoltas) {
    // In a three-lap race the count made at 2 moves on to 3 and returns; the count made at 3 goes
    // on to end the race.
    ++voltaAtual;
    SetText(voltaAtualTxt, RaceIds::FormatInteger(voltaAtual));
    return;
  }
  finishRace();
  storeBest(classeCarro);
  reportFinishedTask(classeCarro);
}

void LapTimeManager::finishRace() {
  SetText(bestSegundosFinalTxt, SecondsText(bestTimeSegundos));
  SetText(bestMinutosFinalTxt, RaceIds::FormatInteger(bestTimeMinutos));
  SetText(segundosTxt, ":00.000");
  SetText(minutosTxt, "0");
  startTime = false;
  // Keeps Tick stopped even if a later trigger entry sets startTime again.
  finishedRace = true;
  setCanControl(false);
  setActive(painelFinal, true);

  // Depends on the number of laps and the layout, not on the times, so a race of invalid laps is
  // paid as well.
  const int reward = LapTimeRules::finishReward(qntVoltas, idTracado);
  qtdDinheiro += reward;
  SetText(qtdDinheiroTxt, "+$" + RaceIds::FormatInteger(qtdDinheiro));
  // The balance stored is the one read when the race began plus what it paid.
  totaldinheiro = Wallet::Sum(totaldinheiro, reward);
  Wallet::SetBalance(totaldinheiro);
}

void LapTimeManager::storeBest(const std::string& classeCarro) {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  auto key = [&](std::string_view prefix) {
    // Every combination of track, class, start and layout has a record of its own.
    return RaceIds::BestTimeKey(prefix, nomeMapa, classeCarro, idSpaw, idTracado);
  };
  // A missing record reads as defaultValue, so a first best goes through the same comparison as a
  // later one.
  bestTimeMinutosAtual = prefs.GetInt(key(SaveKeys::kBestTimeMinutosInt), defaultValue);
  bestTimeSegundosAtual = prefs.GetFloat(key(SaveKeys::kBestTimeSegundosFloat), static_cast<float>(defaultValue));
  const LapTimeRules::StoredBestWrite write =
      LapTimeRules::storedBestWrite(bestTimeMinutos, bestTimeSegundos, bestTimeMinutosAtual, bestTimeSegundosAtual);
  // Each half is written as a number, read back here for the next comparison, and as a text, which
  // the records screen shows. The two must change together.
  if (write.minutes) {
    prefs.SetInt(key(SaveKeys::kBestTimeMinutosInt), bestTimeMinutos);
    prefs.SetString(key(SaveKeys::kBestTimeMinutos), RaceIds::FormatInteger(bestTimeMinutos));
  }
  if (write.seconds) {
    prefs.SetFloat(key(SaveKeys::kBestTimeSegundosFloat), bestTimeSegundos);
    prefs.SetString(key(SaveKeys::kBestTimeSegundos), RaceIds::FormatF3(bestTimeSegundos));
  }
}

void LapTimeManager::reportFinishedTask(const std::string& classeCarro) {
  // A race without a single clean lap submits, completes and uploads nothing.
  if (bestSegundosLapTimeTotal == 0) return;
  SalvarNoLeaderbord();
  if (GerenciadorConquistas* conquistas = GerenciadorConquistas::Instancia.get()) {
    // A newly done task also saves the preferences. The balance and the record have been set by
    // then, so that save takes them in.
    conquistas->AoRegistrarTempo(nomeMapa, classeCarro, idTracado, idSpaw);
  }
  // This key only marks what was already uploaded, so the start goes in unmapped: start 3 with
  // layout 3 ends in "_3_3" here, while the stored task ends in "_3_1".
  const std::string chave = GerenciadorConquistas::ChaveTarefa(nomeMapa, classeCarro, idTracado, idSpaw);
  if (!_sincronizadosNestaSessao.contains(chave)) {
    RacingOnline::Current().SetConquistaData();
    _sincronizadosNestaSessao.insert(chave);
  }
}

// ============================================================================
// The screen's operations

void LapTimeManager::aumentarQntVolta() {
  if (qntVoltas >= LapTimeRules::kMaxVoltas) return;
  ++qntVoltas;
  setLapCountLabel("voltas");
}

void LapTimeManager::diminuirQntVolta() {
  if (qntVoltas > 1) {
    --qntVoltas;
    setLapCountLabel("voltas");
  }
  // Going from 2 to 1 writes the plural label first, and this replaces it with the singular.
  if (qntVoltas == 1) setLapCountLabel("volta");
}

void LapTimeManager::confirmarVolta() {
  setActive(painelInicial, false);
  SetText(voltaTotalTxt, "/" + RaceIds::FormatInteger(qntVoltas));
  // Lifts the block set in Begin; the clock still waits for the first trigger entry.
  setCanControl(true);
  setActive(hudCanvas, true);
  engine::Engine::current().prefs().SetInt(SaveKeys::kQntVoltas, qntVoltas);
}

void LapTimeManager::ativarBandeiraFinal() {
  if (engine::ShapeRenderer* flag = largada.get()) flag->setEnabled(true);
}

void LapTimeManager::destruirCameraFps() {
  // Looked up on first use and then kept.
  if (!drvCamera) drvCamera = engine::FindInScene<DRV_Camera>();
  DRV_Camera* camera = drvCamera.get();
  if (camera == nullptr || camera->cameraMode() != CameraMode::FirstPerson) return;
  if (engine::SceneObject* target = cameraDestroy.get()) engine::Destroy(*target);
}

void LapTimeManager::SalvarNoLeaderbord() {
  const auto base = RaceIds::LeaderboardBaseName(nomeMapa, idSpaw, idTracado);
  // Sends the best clean lap in plain seconds; a combination without a board name sends nothing.
  if (base) SendToClass(*base, bestSegundosLapTimeTotal, PassarValorCenas::classeCarro);
}

void LapTimeManager::SendToClass(const std::string& baseBoard, float time, const std::string& classeCarro) {
  // The same time goes to two boards, one for all classes and one for the car's class.
  RacingOnline::Current().SendLeaderboard(baseBoard, time);
  RacingOnline::Current().SendLeaderboard(RaceIds::ClassBoardName(baseBoard, classeCarro), time);
}

// ============================================================================
// Helpers

void LapTimeManager::setLapCountLabel(const char* phrase) {
  SetText(qntVoltasTxt, RaceIds::FormatInteger(qntVoltas) + " " + services::Localization::Instance().Get(phrase));
}

void LapTimeManager::setCanControl(bool canControl) {
  if (DRV_CarControllerV3* car = carController.get()) car->canControl = canControl;
}

bool LapTimeManager::lapInvalid() const {
  const DRV_WheelCollider* wheel = wheelCollider.get();
  // With no wheel found, every lap counts as valid.
  return wheel != nullptr && wheel->tempoInvalido;
}
