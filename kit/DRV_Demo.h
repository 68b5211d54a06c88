#pragma once
// The kit's settings component: the operations the settings screen's
// controls and the pause menu call. Every choice is stored in the preference
// store at once and applied to the kit's shared settings, the engine or the
// platform. Out-of-range indexes are stored but change nothing else.
//
// When it first becomes active it shows the stored speed unit on the
// speedometer's unit label ("km/h" or "mph"); the kit's units themselves are
// the settings screen's to set.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

class DRV_Demo : public engine::Component {
 public:
  // The speedometer's unit label.
  engine::Ref<engine::Text> velocimetroUnit;
  int setUnits = 0;

  // Raised after the vibration choice was written to storage, for the
  // haptics manager to read it again.
  static engine::Event<> VibrationPrefsChanged;

  void SetMobileController(int index);
  void SetUnits(int index);
  void SetMedidaTorque(int index);
  void ChangeSensitivity(float value);
  void ChangeVolume(float value);
  // Clamped to the engine's quality levels, and the clamped level stored.
  void SetQuality(int index);
  void SetFps(int index);
  void SetVibration(int index);
  // Time scale ← value and every sound paused; 1 resumes the sound.
  void pause(int value);
  void RestartScene();
  void Quit();

  // The frame rate of an "fps" choice: 30 for 0, 60 for any other.
  [[nodiscard]] static int FrameRateFor(int choice) { return choice == 0 ? 30 : 60; }

  void Wake() override;

 private:
  void ShowUnit(int index);
};
