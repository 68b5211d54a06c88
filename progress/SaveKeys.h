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

  // ---- rentals: the cars rented now (catalogue names joined with ","), the
  // end time of each (prefix + name) and when the last rental started, which
  // catches a device clock set back between two runs; times in IsoTime's form
  static constexpr std::string_view kCarrosAlugados = "CarrosAlugados";
  static constexpr std::string_view kHorarioTerminoAluguelPrefix = "HorarioTerminoAluguel_";
  static constexpr std::string_view kUltimaHoraSalva = "UltimaHoraSalva";

  // ---- per car, after the spawned car object's name: the stored tuning
  static constexpr std::string_view kMaximumSpeedSuffix = "_MaximumSpeed";
  static constexpr std::string_view kMaximumTorqueSuffix = "_MaximumTorque";
  static constexpr std::string_view kMaximumBrakeSuffix = "_MaximumBrake";
  static constexpr std::string_view kFinalRatioSuffix = "_FinalRatio";
  static constexpr std::string_view kGearShiftingDelaySuffix = "_GearShiftingDelay";
  static constexpr std::string_view kEngineInertiaSuffix = "_EngineInertia";
  static constexpr std::string_view kSHStrengthSuffix = "_SetSHStrength";
  static constexpr std::string_view kFrontCamberSuffix = "_FrontCamber";
  static constexpr std::string_view kRearCamberSuffix = "_RearCamber";
  static constexpr std::string_view kFrontOffsetSuffix = "_FrontOffset";
  static constexpr std::string_view kRearOffsetSuffix = "_RearOffset";
  static constexpr std::string_view kFrontSuspensionsDistanceSuffix = "_FrontSuspensionsDistance";
  static constexpr std::string_view kRearSuspensionsDistanceSuffix = "_RearSuspensionsDistance";
  static constexpr std::string_view kFrontSuspensionsSpringSuffix = "_FrontSuspensionsSpring";
  static constexpr std::string_view kRearSuspensionsSpringSuffix = "_RearSuspensionsSpring";
  static constexpr std::string_view kFrontSuspensionsDamperSuffix = "_FrontSuspensionsDamper";
  static constexpr std::string_view kRearSuspensionsDamperSuffix = "_RearSuspensionsDamper";
  static constexpr std::string_view kDrivetrainModeSuffix = "_DrivetrainMode";  // string
  static constexpr std::string_view kGearShiftingThresholdSuffix = "_GearShiftingThreshold";
  static constexpr std::string_view kClutchingThresholdSuffix = "_ClutchingThreshold";
  static constexpr std::string_view kPesoCarSuffix = "_Peso";  // int, kg
  // booleans, 1 and 0; the four extras carry no underscore
  static constexpr std::string_view kCounterSteeringSuffix = "_CounterSteering";
  static constexpr std::string_view kABSSuffix = "_ABS";
  static constexpr std::string_view kESPSuffix = "_ESP";
  static constexpr std::string_view kTCSSuffix = "_TCS";
  static constexpr std::string_view kSH2Suffix = "_SH2";
  static constexpr std::string_view kNOSSuffix = "NOS";
  static constexpr std::string_view kTurboSuffix = "Turbo";
  static constexpr std::string_view kExhaustFlameSuffix = "ExhaustFlame";
  static constexpr std::string_view kRevLimiterSuffix = "RevLimiter";
  // colours, in the stored colour form
  static constexpr std::string_view kHeadlightsColorSuffix = "_HeadlightsColor";
  static constexpr std::string_view kWheelsSmokeColorSuffix = "_WheelsSmokeColor";
  // the wheel shop's choice, read when the tuning is loaded (ints)
  static constexpr std::string_view kRodaComprada2Suffix = "rodaComprada2";
  static constexpr std::string_view kRodaCompradaOriginalSuffix = "rodaCompradaOriginal";
  static constexpr std::string_view kIndexSelecionarRodaSuffix = "indexSelecionarRoda";
  static constexpr std::string_view kSelectedRoda2Suffix = "SelectedRoda2";
  static constexpr std::string_view kSelectedRodaOriginalSuffix = "SelectedRodaOriginal";

  // ---- per car, after the spawned car object's name: a performance part
  // bought (name + part key, 1) and removed again (+ this suffix, 1; 0 installed)
  static constexpr std::string_view kDesinstaladoSuffix = "desinstalado";

  // ---- per car, after the catalogue name: adjustable suspension bought (1)
  static constexpr std::string_view kSuspensaoSuffix = "suspensao";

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

  // ---- the one-off rewards for visiting the game's pages (1 once taken)
  static constexpr std::string_view kYoutube = "youtube";
  static constexpr std::string_view kInstagram = "instagram";
  static constexpr std::string_view kPlaystore = "playstore";

  // ---- the one-time rewrite of old tuning values, done on this device (1),
  // and per car after the spawned car object's name, each rule that ran (1)
  static constexpr std::string_view kAtt14Done = "Att_1_4_done";
  static constexpr std::string_view kTorqueMigratedSuffix = "_TorqueMigrated_v1";
  static constexpr std::string_view kEngineInertiaMigratedSuffix = "_EngineInertiaMigrated_v1";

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

  // ---- the settings screen's other choices
  static constexpr std::string_view kSetLanguageDropdown = "SetLanguageDropdown";  // int, language row
  static constexpr std::string_view kSetUnits = "SetUnits";                        // int, 0 km/h, 1 mph
  static constexpr std::string_view kSetTorqueUnits = "SetTorqueUnits";            // int, 0 kgfm, 1 nm
  static constexpr std::string_view kSensitivity = "sensitivity";                  // float
  static constexpr std::string_view kVolume = "volume";                            // float, 0..1
  static constexpr std::string_view kQuality = "quality";                          // int, graphics level
  static constexpr std::string_view kFps = "fps";                                  // int, 0 → 30, else 60
  static constexpr std::string_view kVibration = "vibration";                      // int, 0 on, else off

  // ---- the touch-control layout, per control after its scene-object name:
  // canvas pixels and the uniform scale, and the first-seen values a reset
  // goes back to
  static constexpr std::string_view kButtonPosXSuffix = "ButtonPosX";
  static constexpr std::string_view kButtonPosYSuffix = "ButtonPosY";
  static constexpr std::string_view kButtonPosXOriginalSuffix = "ButtonPosXOriginal";
  static constexpr std::string_view kButtonPosYOriginalSuffix = "ButtonPosYOriginal";
  static constexpr std::string_view kButtonScaleXSuffix = "ButtonScaleX";
  static constexpr std::string_view kButtonScaleXOriginalSuffix = "ButtonScaleXOriginal";

  // ---- paint, per car after the spawned car object's name (the custom
  // wheel's colour after the wheel identifier and carIdentifierNuvem, the
  // original wheel's after its code and the name)
  static constexpr std::string_view kColorCarSuffix = "ColorCar";
  static constexpr std::string_view kColorRodaOriginalSuffix = "ColorRodaOriginal";
  static constexpr std::string_view kColorRodaPersonalizadaSuffix = "ColorRodaPersonalizada";
  static constexpr std::string_view kRodaPerPintadaSuffix = "RodaPerPintada";
  static constexpr std::string_view kColorRodaCompradaOriSuffix = "ColorRodaCompradaOri";
  static constexpr std::string_view kRodaCompradaOriPintadaSuffix = "RodaCompradaOriPintada";
  static constexpr std::string_view kColorPincaFreioSuffix = "ColorPincaFreio";
  static constexpr std::string_view kInsulfilmSuffix = "Insulfilm";
  // The one-time renumbering of the selected car, done (1).
  static constexpr std::string_view kIsAtualizado2 = "isAtualizado2";

  // ---- wheels, per car after the spawned car object's name (written by the
  // wheel shop, read by the paint shop)
  // (the selected and bought wheels and the slider position are listed with
  // the stored tuning above)
  static constexpr std::string_view kSiglaRodaCompradaOriginalSelecionadaSuffix =
      "SiglaRodaCompradaOriginalSelecionada";
  // Ownership of a wheel for a car is the car's name followed by the wheel's
  // code (int 0/1), with no suffix.
  // 1 only while a car's factory wheels are being put back (int 0/1), so
  // their size is not corrected; every wheel shop opening writes 0.
  static constexpr std::string_view kVoltarRodaOriginal = "voltarRodaOriginal";
};
