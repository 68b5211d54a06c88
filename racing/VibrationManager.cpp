/*
 * Turns wheel, gear, nitrous and settings events into calls of DoVibrate, which checks the
 * registered manager and its switch before it reaches the device. Wake registers the manager,
 * subscribes it and applies the stored choice; Teardown unsubscribes it. Gear pulses are held back
 * by a time stamp per car. Curb contacts are counted per car, and the first one starts a ZebraLoop
 * routine that runs until the contacts are gone.
 */
#include "racing/VibrationManager.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Vibrator.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Demo.h"
#include "kit/DRV_WheelCollider.h"

namespace {

// What the car controller asks of the haptics on its gear changes.
struct Pulse {
  float duration, lowMotor, highMotor, cooldown;
};
// Both gear pulses share the car's one time stamp, so a gear change that starts within 0.2 seconds
// of its request adds no second vibration.
constexpr Pulse kGearRequestPulse{0.08F, 0.23F, 0.4F, 0.2F};
constexpr Pulse kGearChangePulse{0.07F, 0.2F, 0.35F, 0.2F};
constexpr float kNitrousLow = 0.3F;
constexpr float kNitrousHigh = 0.55F;
constexpr float kNitrousFade = 0.08F;

}  // namespace

// Being static, it takes the switch from Instance rather than from the caller. Exceptions end
// here, so a failing device cannot unwind through an event handler or a running routine.
void VibrationManager::DoVibrate() {
  const VibrationManager* manager = Instance.get();
  if (manager == nullptr || !manager->enableVibration) return;
  try {
    engine::Vibrator::Vibrate();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[VibrationManager] the vibrator failed: ") + e.what());
  } catch (...) {
    engine::Log::Warning("[VibrationManager] the vibrator failed");
  }
}

void VibrationManager::PulseForCar(int carInstanceID, float /*duration*/, float /*lowMotor*/, float /*highMotor*/,
                                   float cooldown) {
  if (!enableVibration) return;
  // Zero counts as unset here, just like a negative value.
  if (cooldown <= 0) cooldown = defaultPulseCooldown;
  const double now = engine::Time::now();
  const auto found = pulseLastTime.find(carInstanceID);
  const double last = found != pulseLastTime.end() ? found->second : kNeverPulsed;
  // With a cooldown of 0.2, a pulse at 10.0 blocks one at 10.1 and lets one at 10.3 through. A car
  // without a stamp counts as last pulsed at -999, so its first pulse passes even at time zero.
  if (now - last < cooldown) return;
  pulseLastTime[carInstanceID] = now;
  // A phone has one fixed vibration: the length and motors are for pads.
  if (enableMobileVibration) DoVibrate();
}

// Starts no routine and has no cooldown: each firing step reported by the car asks for one
// vibration, and the effect ends when the steps do. The main switch is checked in DoVibrate.
void VibrationManager::StartRumbleForCar(int /*carInstanceID*/, float /*lowMotor*/, float /*highMotor*/) {
  if (enableMobileVibration) DoVibrate();
}

void VibrationManager::StopRumbleForCar(int /*carInstanceID*/, float /*fadeTime*/) {}

void VibrationManager::RegisterZebraContact(int carInstanceID, bool enter) {
  if (enter) {
    // A missing entry starts at zero, so the first wheel makes the count 1 and starts the loop; a
    // second wheel makes it 2 and changes nothing else.
    const int count = ++zebraContactCounts[carInstanceID];
    if (count == 1 && enableMobileVibration) {
      DoVibrate();
      // Any earlier loop must stop before its handle is overwritten, or it could no longer be
      // stopped from here.
      StopZebraLoop(carInstanceID);
      zebraLoops_[carInstanceID] = StartRoutine(ZebraLoop(carInstanceID));
    }
    return;
  }
  const auto found = zebraContactCounts.find(carInstanceID);
  // With two wheels on the curb, the first to leave lowers the count to 1 and returns; the second
  // lowers it to 0 and goes on. A leave without a recorded contact skips the decrement and just
  // stops any loop.
  if (found != zebraContactCounts.end() && --found->second > 0) return;
  // The entry is erased, not left at zero, because ZebraLoop tests for its presence.
  if (found != zebraContactCounts.end()) zebraContactCounts.erase(found);
  StopZebraLoop(carInstanceID);
}

// Drops the car's contacts whatever their count, so wheels that never reported leaving cannot keep
// the pulse alive.
void VibrationManager::ClearZebraStateForCar(int carInstanceID) {
  zebraContactCounts.erase(carInstanceID);
  StopZebraLoop(carInstanceID);
  if (const auto rumble = rumbleLoops_.find(carInstanceID); rumble != rumbleLoops_.end()) {
    StopRoutine(rumble->second);
    rumbleLoops_.erase(rumble);
  }
}

void VibrationManager::StopZebraLoop(int carInstanceID) {
  const auto found = zebraLoops_.find(carInstanceID);
  if (found == zebraLoops_.end()) return;
  StopRoutine(found->second);
  zebraLoops_.erase(found);
}

engine::Routine VibrationManager::ZebraLoop(int carInstanceID) {
  // The first pulse comes in the frame of the contact, beside the contact's own.
  if (!zebraContactCounts.contains(carInstanceID)) co_return;
  DoVibrate();
  float t = 0;
  while (true) {
    co_await engine::NextFrame{};
    t += engine::Time::realDelta();
    // The time restarts from zero after a pulse, so the interval rounds up to whole frames: at
    // 0.05 seconds a frame, 0.14 is reached on the third frame, at 0.15.
    if (t < zebraMobilePulseInterval) continue;
    if (!zebraContactCounts.contains(carInstanceID)) {
      // The routine ends by itself here, so it removes its own handle to keep runningZebraLoops
      // correct.
      zebraLoops_.erase(carInstanceID);
      co_return;
    }
    DoVibrate();
    t = 0;
  }
}

void VibrationManager::ApplyPrefs() {
  const engine::Prefs& prefs = sceneObject().engine().prefs();
  // Without a stored choice, enableVibration keeps the value it already has.
  if (prefs.HasKey(PREF_KEY)) enableVibration = prefs.GetInt(PREF_KEY, 0) == 0;
  if (enableVibration) return;
  // Contact counts and cooldowns stay: a wheel still on a curb leaves it later.
  for (const auto& [car, handle] : zebraLoops_) StopRoutine(handle);
  for (const auto& [car, handle] : rumbleLoops_) StopRoutine(handle);
  zebraLoops_.clear();
  rumbleLoops_.clear();
}

int VibrationManager::IdOf(const DRV_CarControllerV3& car) { return car.sceneObject().objectId(); }

// The kit's events are static and shared by all engines in the process, so cars of another engine
// must be filtered out by address.
bool VibrationManager::Ours(const DRV_CarControllerV3& car) const {
  return &car.sceneObject().engine() == &sceneObject().engine();
}

// The handlers capture this, so the tokens are kept for StopListening to remove them before the
// manager goes.
void VibrationManager::Listen() {
  contactToken_ = DRV_WheelCollider::ZebraContact.Add([this](DRV_WheelCollider& wheel, bool enter) {
    const DRV_CarControllerV3* car = wheel.carController();
    if (car != nullptr && Ours(*car)) RegisterZebraContact(IdOf(*car), enter);
  });
  gearRequestToken_ = DRV_CarControllerV3::GearRequested.Add([this](DRV_CarControllerV3& car, int /*direction*/) {
    const Pulse p = kGearRequestPulse;
    if (Ours(car)) PulseForCar(IdOf(car), p.duration, p.lowMotor, p.highMotor, p.cooldown);
  });
  gearChangeToken_ = DRV_CarControllerV3::GearChangeStarted.Add([this](DRV_CarControllerV3& car) {
    const Pulse p = kGearChangePulse;
    if (Ours(car)) PulseForCar(IdOf(car), p.duration, p.lowMotor, p.highMotor, p.cooldown);
  });
  nitrousToken_ = DRV_CarControllerV3::NitrousStep.Add([this](DRV_CarControllerV3& car, bool firing) {
    if (!Ours(car)) return;
    if (firing) {
      StartRumbleForCar(IdOf(car), kNitrousLow, kNitrousHigh);
    } else {
      StopRumbleForCar(IdOf(car), kNitrousFade);
    }
  });
  prefsToken_ = DRV_Demo::VibrationPrefsChanged.Add([this] {
    // This event carries no car to compare, so the current engine decides whether the change
    // belongs to this manager.
    if (&engine::Engine::current() == &sceneObject().engine()) ApplyPrefs();
  });
}

void VibrationManager::StopListening() {
  DRV_WheelCollider::ZebraContact.Remove(contactToken_);
  DRV_CarControllerV3::GearRequested.Remove(gearRequestToken_);
  DRV_CarControllerV3::GearChangeStarted.Remove(gearChangeToken_);
  DRV_CarControllerV3::NitrousStep.Remove(nitrousToken_);
  DRV_Demo::VibrationPrefsChanged.Remove(prefsToken_);
  contactToken_ = gearRequestToken_ = gearChangeToken_ = nitrousToken_ = prefsToken_ = {};
}

void VibrationManager::Wake() {
  const VibrationManager* live = Instance.get();
  // A registered manager already marked for destruction does not count, so its successor can take
  // over before it is gone.
  if (live != nullptr && live != this && !live->sceneObject().markedForDestroy()) {
    engine::Destroy(sceneObject());
    return;
  }
  Instance = this;
  Listen();
  ApplyPrefs();
}

void VibrationManager::Teardown() { StopListening(); }
