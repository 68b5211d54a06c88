#pragma once
// The operations the screens' buttons bind to for adverts: a rewarded advert
// of a reward kind, and interstitials shown by chance as the player moves
// between menus (more often after long races). Each does nothing when the
// run has no advert controller.

#include "engine/Component.h"

class ShowAdButtons : public engine::Component {
 public:
  void ShowRewardedBtnAd(int kind);
  // The play buttons of a short and a long track.
  void ShowInterstitialPistaMenor();
  void ShowInterstitialPistaGrande();
  void ShowInterstitialBtnPersonalizacao();
  void ShowInterstitialBtnEscolherTracado();
  void ShowInterstitialTeste();

  // Laps at or above this make a race a long one.
  static constexpr int kLongRaceLaps = 5;

 private:
  // An interstitial when a roll of 0 .. n-1 comes up `face`.
  static void ShowByChance(int n, int face);
};
