#pragma once
// The settings screen's memory: when it first becomes active it reads every
// setting (the default when none is stored) and puts it on the screen's
// controls, in a fixed order. A control whose value changes raises its change
// event, which the scene binds to the operation that applies and stores the
// choice, so a stored setting is applied again at every start of the menu.
//
// The language operation lives here: the localization knows the languages,
// the settings keep the choice.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Dropdown;
class Slider;
}  // namespace engine

class Configuracao : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> linguagem;
  engine::Ref<engine::Dropdown> mobileController;
  engine::Ref<engine::Dropdown> unidadeVelocidade;
  engine::Ref<engine::Dropdown> unidadeTorque;
  engine::Ref<engine::Slider> sensibilidade;
  engine::Ref<engine::Slider> volume;
  engine::Ref<engine::Dropdown> qualidade;
  engine::Ref<engine::Dropdown> fps;
  engine::Ref<engine::Dropdown> acelerador;
  engine::Ref<engine::Dropdown> brake;
  engine::Ref<engine::Dropdown> transmission;
  engine::Ref<engine::Dropdown> vibration;

  // Makes the language of row `index` current when 0 ≤ index ≤ 8 (a restored
  // cloud profile may carry any number); stores the index in every case.
  static void SetLanguageDropdown(int index);

  void Wake() override;

 private:
  int setlinguagem = 0;
  int setMobileController = 1;
  int setUnitsVelocidade = 0;
  int setUnitsTorque = 0;
  float setSensitivity = 2.0F;
  float setVolume = 1.0F;
  int setQuality = 1;
  int setFps = 1;
  int setAcelerador = 0;
  int setBrake = 0;
  int setTransmission = 0;
  int setVibration = 0;
};
