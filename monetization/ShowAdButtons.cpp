/*
 * Connects menu buttons to the advert controller. Most interstitial buttons roll a die whose size
 * depends on the button and, for the play buttons, on the saved lap count. The rewarded and test
 * operations skip the die and go straight to the controller.
 */
#include "monetization/ShowAdButtons.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "monetization/AdChance.h"
#include "monetization/AdsController.h"
#include "progress/SaveKeys.h"

namespace {

// The face the track and layout buttons' rolls must show.
constexpr int kTrackFace = 1;
// The customisation button's.
constexpr int kCustomisationFace = 3;

// A missing lap count reads as 0, a short race.
bool LongRace() {
  return engine::Engine::current().prefs().GetInt(SaveKeys::kQntVoltas, 0) >= ShowAdButtons::kLongRaceLaps;
}

}  // namespace

// The face must lie in 0 .. n-1, or no roll can match it.
void ShowAdButtons::ShowByChance(int n, int face) {
  AdsController* ads = AdsController::instance();
  if (ads == nullptr) return;
  if (AdChance::Current().Roll(n) == face) ads->ShowInterstitialAd();
}

void ShowAdButtons::ShowRewardedBtnAd(int kind) {
  if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd(kind);
}

void ShowAdButtons::ShowInterstitialPistaMenor() {
  // A long race shows an advert 1 time in 2, a short one 1 in 5.
  if (LongRace()) {
    ShowByChance(2, kTrackFace);
  } else {
    ShowByChance(5, kTrackFace);
  }
}

void ShowAdButtons::ShowInterstitialPistaGrande() {
  // Here a long race asks for an advert at every press, a short one 1 time in 4.
  if (LongRace()) {
    ShowInterstitialTeste();
  } else {
    ShowByChance(4, kTrackFace);
  }
}

void ShowAdButtons::ShowInterstitialBtnPersonalizacao() { ShowByChance(4, kCustomisationFace); }

void ShowAdButtons::ShowInterstitialBtnEscolherTracado() { ShowByChance(3, kTrackFace); }

void ShowAdButtons::ShowInterstitialTeste() {
  if (AdsController* ads = AdsController::instance()) ads->ShowInterstitialAd();
}
