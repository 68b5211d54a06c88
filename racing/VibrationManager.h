#pragma once
// The race's haptics: the phone vibrates in a steady pulse while any wheel of
// a car is on a curb, gives a short pulse on gear changes and vibrates while
// the nitrous fires. Every per-car state is keyed by the engine's identifier
// of the car controller's scene object.
//
// One manager is live at a time: the first to wake registers as Instance and
// a later one destroys its own object. The registered manager listens to the
// kit's wheel and car events; a duplicate never does.
//
// The curb pulse runs on unscaled frame time, so it keeps its rhythm when the
// game's time scale changes; the per-car pulse cooldowns use game time.

#include <map>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "progress/SaveKeys.h"

class DRV_CarControllerV3;
class DRV_WheelCollider;

class VibrationManager : public engine::Component {
 public:
  static constexpr std::string_view PREF_KEY = SaveKeys::kVibration;  // NOLINT(readability-identifier-naming)
  static constexpr double kNeverPulsed = -999;

  static inline engine::Ref<VibrationManager> Instance;  // NOLINT(readability-identifier-naming)

  bool enableVibration = true;
  bool enableMobileVibration = true;
  float defaultPulseCooldown = 0.12F;
  float zebraMobilePulseInterval = 0.14F;
  // For two-motor rumble devices; nothing in this build reads them.
  bool enableGamepadRumble = true;
  float defaultPulseDuration = 0.08F;
  float defaultLowMotor = 0.2F;
  float defaultHighMotor = 0.4F;
  float defaultRumbleLow = 0.15F;
  float defaultRumbleHigh = 0.25F;
  float rumbleStopFadeTime = 0.06F;

  std::map<int, double> pulseLastTime;
  std::map<int, int> zebraContactCounts;

  // One vibration of the phone, when a manager is registered and vibration
  // is on. A failing vibrator is ignored.
  static void DoVibrate();

  void PulseForCar(int carInstanceID, float duration, float lowMotor, float highMotor, float cooldown);
  void StartRumbleForCar(int carInstanceID, float lowMotor, float highMotor);
  // Phones have nothing to fade out.
  void StopRumbleForCar(int carInstanceID, float fadeTime);
  void RegisterZebraContact(int carInstanceID, bool enter);
  void ClearZebraStateForCar(int carInstanceID);
  // Reads the stored vibration choice again (0 on, any other value off).
  void ApplyPrefs();

  // The cars with a running curb pulse.
  [[nodiscard]] std::size_t runningZebraLoops() const { return zebraLoops_.size(); }

  void Wake() override;
  void Teardown() override;

 private:
  engine::Routine ZebraLoop(int carInstanceID);
  void StopZebraLoop(int carInstanceID);
  void Listen();
  void StopListening();
  [[nodiscard]] bool Ours(const DRV_CarControllerV3& car) const;
  [[nodiscard]] static int IdOf(const DRV_CarControllerV3& car);

  std::map<int, engine::RoutineHandle> zebraLoops_;
  std::map<int, engine::RoutineHandle> rumbleLoops_;  // stays empty on phones
  engine::EventToken contactToken_;
  engine::EventToken gearRequestToken_;
  engine::EventToken gearChangeToken_;
  engine::EventToken nitrousToken_;
  engine::EventToken prefsToken_;
};
