#include "kit/KitSettings.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace {

constexpr float kKmhPerMph = 1.609344F;
// One kgf·m is 9.80665 N·m; the garage shows the round factor of 10.
constexpr float kShownNmPerKgfm = 10.0F;

}  // namespace

KitSettings& KitSettings::current() { return engine::Engine::current().Get<KitSettings>(); }

float KitSettings::SpeedInUnits(float kmh) const { return units == SpeedUnits::MPH ? kmh / kKmhPerMph : kmh; }

const char* KitSettings::SpeedUnitLabel() const { return units == SpeedUnits::MPH ? "mph" : "km/h"; }

std::string KitSettings::TorqueText(float kgfm) const {
  // {} prints the shortest text that reads back as the same float.
  if (torqueunits == TorqueUnits::nm) return fmt::format("{} Nm", kgfm * kShownNmPerKgfm);
  return fmt::format("{} Kgfm", kgfm);
}
