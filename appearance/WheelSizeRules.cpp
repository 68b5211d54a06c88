/*
 * Supplies a kit's wheel fitting with three callbacks, set on the rules object that the engine
 * hands out. One picks a new collider radius, one nudges the scale of a wheel copy, and one looks
 * up an original wheel. The first two search the constant tables below and leave the car alone
 * when nothing matches.
 */
#include "appearance/WheelSizeRules.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "appearance/RodaOriginalSelecionada.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_WheelCollider.h"
#include "progress/SaveKeys.h"

namespace {

// Compared exactly: each figure is the radius a car's collider is made with.
struct RadiusRule {
  std::size_t collider;
  float radius;
  float newRadius;
};
// No new radius equals a listed old one, so a car already changed matches no rule again.
constexpr std::array<RadiusRule, 5> kRadiusRules{{
    {1, 0.3110247F, 0.323F},
    {3, 0.3370966F, 0.353F},
    {3, 0.3439526F, 0.363F},
    {0, 0.3377989F, 0.355F},
    {0, 0.3540916F, 0.373F},
}};

using Range = std::pair<float, float>;  // open at both ends
struct ScaleRow {
  // A view only: its values live as long as kScaleRows because the rows are brace-initialised in
  // place.
  std::initializer_list<Range> ranges;
  float small;  // for a copy whose own x scale is below 1
  float large;  // for the others (models drawn from centimetre meshes)
};
const std::array<ScaleRow, 6> kScaleRows{{
    {{{0.952F, 0.953F}}, -0.04F, -5},
    {{{1.145F, 1.146F}}, -0.02F, -1},
    {{{1.081F, 1.082F}, {0.990F, 0.991F}, {1.042F, 1.043F}}, 0.04F, 6},
    {{{1.11F, 1.12F}, {1.041F, 1.042F}, {1.075F, 1.076F}, {0.970F, 0.971F}, {1.088F, 1.089F}}, 0.02F, 4},
    {{{1.086F, 1.088F}, {1.020F, 1.021F}, {1.100F, 1.101F}, {1.053F, 1.054F}}, 0.05F, 7},
    {{{0.980F, 0.981F}, {1.052F, 1.053F}}, 0.09F, 11},
}};

}  // namespace

void WheelSizeRules::Install(engine::Engine& engine) {
  auto& rules = engine.Get<DRV_Customization::WheelFitRules>();
  rules.chooseRadius = &ChooseRadius;
  rules.correctCopy = &CorrectCopy;
  // The catalogue is looked up at each call, so it may appear after Install or be absent.
  rules.originalWheel = [](int identifier) -> const WheelModel* {
    const RodaOriginalSelecionada* catalogue = RodaOriginalSelecionada::Instance();
    return catalogue != nullptr ? catalogue->ModelAt(identifier) : nullptr;
  };
}

std::optional<float> WheelSizeRules::ChooseRadius(const DRV_CarControllerV3& car) {
  // Rules index up to collider 3 without a bounds check.
  if (car.wheels.size() < 4) return std::nullopt;
  for (const RadiusRule& rule : kRadiusRules) {
    const DRV_WheelCollider* wheel = car.wheels[rule.collider].get();
    if (wheel != nullptr && wheel->radius == rule.radius) return rule.newRadius;
  }
  return std::nullopt;
}

std::optional<float> WheelSizeRules::ScaleCorrection(float wheelModelScaleX, float copyScaleX) {
  for (const ScaleRow& row : kScaleRows) {
    for (const Range& r : row.ranges) {
      // Ranges never overlap, so row order is free; a model at 1.115 with a copy at 0.9 gives
      // 0.02.
      if (wheelModelScaleX > r.first && wheelModelScaleX < r.second) return copyScaleX < 1 ? row.small : row.large;
    }
  }
  return std::nullopt;
}

void WheelSizeRules::CorrectCopy(engine::Transform& copy, const engine::Transform& wheelModel) {
  if (engine::Engine::current().prefs().GetInt(SaveKeys::kVoltarRodaOriginal, 0) != 0) return;
  if (const auto amount = ScaleCorrection(wheelModel.localScale.x, copy.localScale.x)) {
    // Added, not set: a second call on the same copy would shift it again.
    copy.localScale += {*amount, *amount, *amount};
  }
}
