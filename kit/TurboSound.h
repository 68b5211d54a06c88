#pragma once
// The sounds of a car's turbo: a whistle that rises with the boost, and the
// blow-off valve's sneeze when the throttle is lifted at high boost. It rides
// on the car, beside its controller, and works every physics step of a car
// whose turbo is fitted.
//
// The whistle's loudness follows the boost (boost / 30), so while the boost
// falls it still sounds a step of the old boost: a boost of at least 25 that
// is below 30 × that loudness is a throttle just lifted, and the blow-off
// source (a child object named "Espirro") plays one of the blow-off clips,
// unless it is playing already. The second clip is the player's when their car
// has the "turbo2" part bought and installed; the first otherwise.

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class DRV_CarControllerV3;

class TurboSound final : public engine::Component {
 public:
  static constexpr std::string_view kBlowOffObjectName = "Espirro";
  static constexpr std::string_view kWhistleObjectName = "TurboWhistle";
  static constexpr std::string_view kWhistleClip = "Audio/Turbo/whistle";
  // The kit's blow-off clips, in order.
  static constexpr std::array<std::string_view, 2> kBlowOffClips{"Audio/Turbo/blowoff1", "Audio/Turbo/blowoff2"};
  // The upgrade part whose blow-off is the second clip, while bought and installed.
  static constexpr std::string_view kSecondClipPart = "turbo2";
  static constexpr float kMaximumBoost = 30;
  static constexpr float kBlowOffBoost = 25;

  [[nodiscard]] engine::AudioSource* whistle() const { return whistle_.get(); }
  [[nodiscard]] engine::AudioSource* blowOff() const { return blowOff_.get(); }

  void Wake() override;
  void PhysicsStep() override;

 private:
  // The clip the next blow-off plays.
  [[nodiscard]] static engine::AudioClip* BlowOffClip();
  [[nodiscard]] static engine::AudioClip* Clip(std::string_view path, float seconds);

  engine::Ref<DRV_CarControllerV3> car_;
  engine::Ref<engine::AudioSource> whistle_;
  engine::Ref<engine::AudioSource> blowOff_;
};
