#include "kit/DRV_Settings.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace {

constexpr float kKmhPerMph = 1.609344F;
// One kgf·m is 9.80665 N·m; the garage shows the round factor of 10.
constexpr float kShownNmPerKgfm = 10.0F;

}  // namespace

DRV_Settings& DRV_Settings::current() { return engine::Engine::current().Get<DRV_Settings>(); }

float DRV_Settings::SpeedInUnits(float kmh) const { return units == DRV_SpeedUnits::MPH ? kmh / kKmhPerMph : kmh; }

const char* DRV_Settings::SpeedUnitLabel() const { return units == DRV_SpeedUnits::MPH ? "mph" : "km/h"; }

std::string DRV_Settings::TorqueText(float kgfm) const {
  // {} prints the shortest text that reads back as the same float.
  if (torqueunits == DRV_TorqueUnits::nm) return fmt::format("{} Nm", kgfm * kShownNmPerKgfm);
  return fmt::format("{} Kgfm", kgfm);
}
