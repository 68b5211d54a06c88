#pragma once
// The game's adverts: interstitials, shown now and then between menus, and
// rewarded adverts, started from a button and paying a reward when watched to
// the end. One controller serves the whole run: the first one made keeps
// itself across scene loads and every later one destroys itself at once. It
// keeps at most one loaded advert of each kind ready, loading the first ones
// 0.7 s after it starts and the next one whenever one is shown or ends.
//
// An advert's events name the advert that raised them, so the end of the one
// on screen never touches the fresh one loaded meanwhile.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "services/AdLoader.h"
#include "services/Advert.h"

class AdsController : public engine::Component {
 public:
  // The advert units this game asks the network for.
  static constexpr const char* INTERSTITIAL_AD_UNIT_ID = "autodromo-menu-intersticial";
  static constexpr const char* REWARDED_AD_UNIT_ID = "autodromo-menu-recompensa";
  static constexpr float kFirstLoadDelay = 0.7F;
  static constexpr int kCoinReward = 1200;

  // Reward kinds of a rewarded advert.
  static constexpr int kRewardNone = 0;
  static constexpr int kRewardCoins = 1;
  static constexpr int kRewardRental = 2;
  static constexpr int kRewardTrack = 3;

  // The live controller, nullptr when there is none.
  [[nodiscard]] static AdsController* instance() { return instance_.get(); }

  engine::Event<bool> OnInterstitialAvailabilityChanged;
  engine::Event<bool> OnRewardedAvailabilityChanged;

  std::shared_ptr<services::AdLoader> interstitialAdLoader;
  std::shared_ptr<services::Advert> interstitial;
  std::shared_ptr<services::AdLoader> rewardedAdLoader;
  std::shared_ptr<services::Advert> rewardedAd;
  int _pendingRewardType = kRewardNone;
  bool _rewardLoadInProgress = false;
  bool _interstitialLoadInProgress = false;

  void Wake() override;
  void Teardown() override;

  void ShowInterstitialAd();
  // Remembers `kind` and shows the loaded rewarded advert, or starts a load:
  // the player presses again once it is ready, and the kind waits meanwhile.
  void ShowRewardedAd(int kind);
  [[nodiscard]] bool IsInterstitialReady() const;
  [[nodiscard]] bool IsRewardedReady() const;
  void RequestInterstitial();
  void RequestRewardedAd();
  // Grants a reward kind at once.
  void Recompensa(int kind);

 private:
  static inline engine::Ref<AdsController> instance_;

  void MakeLoaders();
  void InterstitialLoaded(const std::shared_ptr<services::Advert>& advert);
  void RewardedLoaded(const std::shared_ptr<services::Advert>& advert);
  // The advert that raised the event is destroyed; the field lets go of it
  // only when it still holds that one.
  void EndInterstitial(services::Advert& advert);
  void EndRewarded(services::Advert& advert);
  void RewardPaid(const services::AdReward& reward);
  // A rewarded load, unless one runs or a ready advert already waits.
  void RequestRewardedIfNoneWaiting();
  void RequestInterstitialIfNoneWaiting();
  static void DestroyQuietly(std::shared_ptr<services::Advert>& advert);
  // Notes an advert whose events now call this controller.
  void Listen(const std::shared_ptr<services::Advert>& advert);

  std::vector<std::weak_ptr<services::Advert>> heard_;
};
