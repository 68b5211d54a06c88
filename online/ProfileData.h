#pragma once
// The cloud record of the settings and one-off flags ("ProfileData"). Fields
// in the order the record's text lists them; each mirrors one stored
// integer (UserProfile builds and applies it).

#include "engine/RecordJson.h"

struct ProfileData {
  int setlinguagemPF = 0;
  int setUnitsVelocidadePF = 0;
  int setUnitsTorquePF = 0;
  int setQualityPF = 0;
  int setMobileControllerPF = 0;
  // The sensitivity is a float on the device; older clients read this member
  // as an integer, so it stays one (rounded when built).
  int setSensitivityPF = 0;
  int setAceleradorPF = 0;
  int setBrakePF = 0;
  int setTransmissionPF = 0;
  int setFpsPF = 1;
  bool recompensaYoutubePF = false;
  bool recompensaInstagramPF = false;
  bool atualizou_1_4PF = false;  // NOLINT(readability-identifier-naming)
  AUTODROMO_RECORD(ProfileData, setlinguagemPF, setUnitsVelocidadePF, setUnitsTorquePF, setQualityPF,
                   setMobileControllerPF, setSensitivityPF, setAceleradorPF, setBrakePF, setTransmissionPF, setFpsPF,
                   recompensaYoutubePF, recompensaInstagramPF, atualizou_1_4PF);
};
