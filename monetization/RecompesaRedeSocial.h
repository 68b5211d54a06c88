#pragma once
// One-off coin rewards for visiting the game's pages: a video channel (0), a
// photo profile (1) and the app-store page (2). An offer's button names its
// offer, opens the page in the browser and, one second later, pays 2500
// coins and hides the offer for good.
//
// The offer is taken from the press itself, not from whichever offer was
// pressed last, and an offer already taken pays nothing: a double tap or two
// offers pressed within the second pay each offer once.

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "progress/SaveKeys.h"

class RecompesaRedeSocial : public engine::Component {
 public:
  static constexpr int kCoinReward = 2500;
  static constexpr float kRewardDelay = 1.0F;
  static constexpr std::array<std::string_view, 3> kKeys{SaveKeys::kYoutube, SaveKeys::kInstagram,
                                                         SaveKeys::kPlaystore};

  // The scene's instance, made on a new object when the scene has none.
  static RecompesaRedeSocial& Instance();
  static inline engine::Ref<RecompesaRedeSocial> instance;

  std::array<engine::Ref<engine::SceneObject>, 3> painelRedeSocial;
  std::array<bool, 3> recompensaRedeSocial{};
  int indexPainel = 0;

  void Wake() override;
  void Begin() override;
  void Teardown() override;

  void qualRedeSocial(int index);  // NOLINT(readability-identifier-naming)
  // Opens a web page (http or https only) and grants the offer last named
  // by qualRedeSocial one second later.
  void OpenURL(const std::string& url);  // NOLINT(readability-identifier-naming)
  // Grants the offer last named.
  void tempoRecompensaMoeda();  // NOLINT(readability-identifier-naming)

 private:
  void Grant(int index);
};
