/*
 * Restores the stored settings to the screen's controls and handles the choice of language. Wake
 * first loads every value into the fields, then hands the fields to the controls through the two
 * Put helpers, and the control events carry the values onwards.
 */
#include "appearance/Configuracao.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "progress/SaveKeys.h"
#include "services/Localization.h"

namespace {

// An empty reference is skipped, so a screen may leave out a control and still have its others
// filled.
void Put(const engine::Ref<engine::Dropdown>& control, int value) {
  if (engine::Dropdown* d = control.get()) d->setValue(value);
}

void Put(const engine::Ref<engine::Slider>& control, float value) {
  if (engine::Slider* s = control.get()) s->setValue(value);
}

}  // namespace

// The range check guards only the switch of language: with nine languages, index 12 leaves the
// current one in place but is still stored, and Wake will read it back.
void Configuracao::SetLanguageDropdown(int index) {
  if (index >= 0 && index < static_cast<int>(services::Localization::kLanguages.size())) {
    services::Localization::Instance().SetLanguageDropdown(index);
  }
  engine::Engine::current().prefs().SetInt(SaveKeys::kSetLanguageDropdown, index);
}

void Configuracao::Wake() {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  // Each field is passed as its own default, so without a stored value it keeps its initial one,
  // such as 1 for the controller or 2.0 for the sensitivity.
  setlinguagem = prefs.GetInt(SaveKeys::kSetLanguageDropdown, setlinguagem);
  setMobileController = prefs.GetInt(SaveKeys::kSetMobileController, setMobileController);
  setUnitsVelocidade = prefs.GetInt(SaveKeys::kSetUnits, setUnitsVelocidade);
  setUnitsTorque = prefs.GetInt(SaveKeys::kSetTorqueUnits, setUnitsTorque);
  setSensitivity = prefs.GetFloat(SaveKeys::kSensitivity, setSensitivity);
  setVolume = prefs.GetFloat(SaveKeys::kVolume, setVolume);
  setQuality = prefs.GetInt(SaveKeys::kQuality, setQuality);
  setFps = prefs.GetInt(SaveKeys::kFps, setFps);
  setAcelerador = prefs.GetInt(SaveKeys::kSetAcelerador, setAcelerador);
  setBrake = prefs.GetInt(SaveKeys::kSetBrake, setBrake);
  setTransmission = prefs.GetInt(SaveKeys::kSetTransmission, setTransmission);
  setVibration = prefs.GetInt(SaveKeys::kVibration, setVibration);

  // Filling starts only after all the reads, so an event raised by one control cannot change a
  // value still waiting to be put on another.
  Put(linguagem, setlinguagem);
  Put(qualidade, setQuality);
  Put(fps, setFps);
  Put(unidadeVelocidade, setUnitsVelocidade);
  Put(unidadeTorque, setUnitsTorque);
  Put(mobileController, setMobileController);
  Put(sensibilidade, setSensitivity);
  Put(volume, setVolume);
  Put(acelerador, setAcelerador);
  Put(brake, setBrake);
  Put(transmission, setTransmission);
  Put(vibration, setVibration);
}
