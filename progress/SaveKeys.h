#pragma once
// Every key under which the game keeps something in the preference store.
// Saves, cloud records and peers depend on these exact spellings, so each is
// written once, here. Per-object keys are a name and a suffix (or a prefix
// and the parts of a race) joined without a separator.

#include <string_view>

struct SaveKeys {
  // ---- the race choice, read by the race scene and the loading screen
  static constexpr std::string_view kIdCena = "idcena";        // build index of the race scene
  static constexpr std::string_view kIdTracado = "idTracado";  // layout number
  static constexpr std::string_view kIdSpaw = "idSpaw";        // start grid, which is also the direction
  static constexpr std::string_view kQntVoltas = "QntVoltas";  // the lap count last chosen

  // ---- coins
  static constexpr std::string_view kQtdDinheiro = "QtdDinheiro";

  // ---- the car chosen in the garage: the catalogue index the race spawns,
  // and the last car confirmed for driving
  static constexpr std::string_view kSelectedIndexCar = "selectedIndexCar";
  static constexpr std::string_view kSelectedDRVVehicle2 = "SelectedDRVVehicle2";

  // ---- per car, after the catalogue name: owned (the bare name, 1), rented
  // (name + suffix), and the figures the dealership shows
  static constexpr std::string_view kRentedSuffix = "_Alugado";
  static constexpr std::string_view kPotenciaSuffix = "potencia";
  static constexpr std::string_view kTorqueSuffix = "torque";
  static constexpr std::string_view kPesoSuffix = "peso";

  // ---- per car, after the spawned car object's name: the stored tuning
  static constexpr std::string_view kMaximumSpeedSuffix = "_MaximumSpeed";
  static constexpr std::string_view kMaximumTorqueSuffix = "_MaximumTorque";
  static constexpr std::string_view kMaximumBrakeSuffix = "_MaximumBrake";
  static constexpr std::string_view kFinalRatioSuffix = "_FinalRatio";
  static constexpr std::string_view kGearShiftingDelaySuffix = "_GearShiftingDelay";
  static constexpr std::string_view kEngineInertiaSuffix = "_EngineInertia";
  static constexpr std::string_view kSHStrengthSuffix = "_SetSHStrength";

  // ---- best laps: prefix + track key + class letter + idSpaw + idTracado
  static constexpr std::string_view kBestTimeMinutosInt = "BestTimeMinutosInt";        // int
  static constexpr std::string_view kBestTimeMinutos = "BestTimeMinutos";              // "0" text of the minutes
  static constexpr std::string_view kBestTimeSegundosFloat = "BestTimeSegundosFloat";  // float
  static constexpr std::string_view kBestTimeSegundos = "BestTimeSegundos";            // "F3" text of the seconds

  // ---- achievements: prefix + track_class_layout_direction, and prefix +
  // track_class once its reward is claimed
  static constexpr std::string_view kTarefaPrefix = "Tarefa_";
  static constexpr std::string_view kResgatadoPrefix = "Resgatado_";

  // ---- tracks: a paid track is unlocked under its own key name (1)

  // ---- the account used on this device; the password itself is kept in
  // the protected credential store under kPassword, never here
  static constexpr std::string_view kEmail = "Email";
  static constexpr std::string_view kPassword = "Password";
  static constexpr std::string_view kNuvemId = "NuvemId";
  static constexpr std::string_view kDisplayName = "DisplayName";

  // ---- the touch driving controls' choices
  static constexpr std::string_view kSetAcelerador = "SetAcelerador";
  static constexpr std::string_view kSetBrake = "SetBrake";
  static constexpr std::string_view kSetTransmission = "SetTransmission";
  static constexpr std::string_view kSetMobileController = "SetMobileController";
};
