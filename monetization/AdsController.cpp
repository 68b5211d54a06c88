/*
 * Keeps one interstitial and one rewarded advert loaded, shows them on request and pays rewards. A
 * request marks its kind as loading and hands a loader to the network; the loader's event clears
 * the mark, stores the advert and attaches listeners whose events later destroy it and start the
 * next load. Availability events tell listeners when an advert arrives, is shown or is lost. The
 * listeners capture this controller, so Teardown has to destroy the adverts and empty the loader
 * events before it goes away.
 */
#include "monetization/AdsController.h"

#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "monetization/MonetizationServices.h"
#include "progress/Wallet.h"
#include "services/AdNetwork.h"

namespace {

using services::Advert;

bool IsReady(const std::shared_ptr<Advert>& advert) {
  return advert != nullptr && advert->state() == Advert::State::Ready;
}

// Shows the held advert when it is ready; false when it is not.
bool ShowHeld(const std::shared_ptr<Advert>& held, engine::Event<bool>& availability) {
  if (!IsReady(held)) return false;
  // Kept here while it is shown: its listeners may let go of the field.
  const std::shared_ptr<Advert> shown = held;
  try {
    services::AdNetwork::Current().Show(shown);
  } catch (const std::exception&) {  // the network's faults never reach the game
  }
  availability.Raise(false);
  return true;
}

// Destroys the advert that ended; the field lets go only of that one.
void EndHeld(Advert& advert, std::shared_ptr<Advert>& held, engine::Event<bool>& availability) {
  try {
    services::AdNetwork::Current().Destroy(advert);
  } catch (const std::exception&) {
  }
  // Compares addresses: if a fresh advert took the field while this one was on screen, the field
  // stays and no loss of availability is announced.
  if (held.get() != &advert) return;
  held.reset();
  availability.Raise(false);
}

}  // namespace

// ============================================================================
// lifecycle

void AdsController::Wake() {
  // A duplicate leaves before it registers, makes loaders or starts the timer, so it has nothing
  // to undo.
  if (AdsController* live = instance_.get(); live != nullptr && live != this) {
    engine::Destroy(sceneObject());
    return;
  }
  instance_ = this;
  sceneObject().KeepAcrossScenes();
  engine::Log::Info("[AdsController] initialized", this);
  MakeLoaders();
  After(kFirstLoadDelay, [this] {
    RequestInterstitial();
    RequestRewardedAd();
  });
}

void AdsController::Teardown() {
  // A destroyed duplicate also comes through here and must not clear the live controller's
  // registration.
  if (instance_.get() != this) return;
  instance_ = nullptr;
  DestroyQuietly(interstitial);
  DestroyQuietly(rewardedAd);
  // Also one on screen that the fields no longer hold: its listeners point here.
  for (const std::weak_ptr<Advert>& heard : heard_) {
    // An advert that is already freed locks to null, which DestroyQuietly ignores.
    std::shared_ptr<Advert> advert = heard.lock();
    DestroyQuietly(advert);
  }
  heard_.clear();
  // A load still on its way must not find this controller.
  for (const auto& loader : {interstitialAdLoader, rewardedAdLoader}) {
    if (loader) {
      loader->onLoaded.RemoveAll();
      loader->onLoadFailed.RemoveAll();
    }
  }
}

// Fills in only a missing loader, so calling it before each request neither replaces a loader in
// use nor adds its listeners twice.
void AdsController::MakeLoaders() {
  if (!interstitialAdLoader) {
    interstitialAdLoader = std::make_shared<services::AdLoader>(services::AdKind::Interstitial);
    interstitialAdLoader->onLoaded.Add([this](const std::shared_ptr<Advert>& advert) { InterstitialLoaded(advert); });
    interstitialAdLoader->onLoadFailed.Add([this](const std::string& why) {
      _interstitialLoadInProgress = false;
      engine::Log::Info("[AdsController] Interstitial failed to load: " + why, this);
      OnInterstitialAvailabilityChanged.Raise(false);
    });
  }
  if (!rewardedAdLoader) {
    rewardedAdLoader = std::make_shared<services::AdLoader>(services::AdKind::Rewarded);
    rewardedAdLoader->onLoaded.Add([this](const std::shared_ptr<Advert>& advert) { RewardedLoaded(advert); });
    rewardedAdLoader->onLoadFailed.Add([this](const std::string& why) {
      _rewardLoadInProgress = false;
      engine::Log::Info("[AdsController] Rewarded failed to load: " + why, this);
      OnRewardedAvailabilityChanged.Raise(false);
    });
  }
}

// Empties the caller's pointer even when the network throws, so a field passed here always ends up
// null.
void AdsController::DestroyQuietly(std::shared_ptr<Advert>& advert) {
  if (!advert) return;
  try {
    services::AdNetwork::Current().Destroy(*advert);
  } catch (const std::exception&) {  // the network's faults never reach the game
  }
  advert.reset();
}

// ============================================================================
// loading

void AdsController::RequestInterstitial() {
  if (_interstitialLoadInProgress) return;
  MakeLoaders();
  // Set before Load, so that an answer arriving inside that call would clear the mark instead of
  // being overwritten by it.
  _interstitialLoadInProgress = true;
  try {
    services::AdNetwork::Current().Load(interstitialAdLoader, INTERSTITIAL_AD_UNIT_ID);
  } catch (const std::exception&) {
    // No loader event can be counted on after a throw; a mark left standing would block later
    // requests.
    _interstitialLoadInProgress = false;
  }
}

void AdsController::RequestRewardedAd() {
  if (_rewardLoadInProgress) return;
  MakeLoaders();
  _rewardLoadInProgress = true;
  try {
    services::AdNetwork::Current().Load(rewardedAdLoader, REWARDED_AD_UNIT_ID);
  } catch (const std::exception&) {
    _rewardLoadInProgress = false;
  }
}

void AdsController::RequestInterstitialIfNoneWaiting() {
  if (!IsInterstitialReady()) RequestInterstitial();
}

void AdsController::RequestRewardedIfNoneWaiting() {
  if (!IsRewardedReady()) RequestRewardedAd();
}

void AdsController::InterstitialLoaded(const std::shared_ptr<Advert>& advert) {
  _interstitialLoadInProgress = false;
  // A ready one that was never shown makes way; one on screen ends on its own.
  if (IsReady(interstitial)) DestroyQuietly(interstitial);
  interstitial = advert;
  Listen(advert);
  // The listeners hold a plain pointer because a shared one, stored in the advert's own events,
  // would make the advert keep itself alive.
  Advert* raw = advert.get();
  advert->onShown.Add([this] { engine::Log::Info("[AdsController] Interstitial shown", this); });
  // A failed show ends the advert just as closing does: it is destroyed and a replacement is
  // requested if none is ready.
  advert->onShowFailed.Add([this, raw](const std::string&) { EndInterstitial(*raw); });
  advert->onClosed.Add([this, raw] { EndInterstitial(*raw); });
  OnInterstitialAvailabilityChanged.Raise(true);
}

void AdsController::RewardedLoaded(const std::shared_ptr<Advert>& advert) {
  _rewardLoadInProgress = false;
  // Only an advert still in the Ready state is destroyed here; one in another state merely loses
  // its place in the field and is still reachable through heard_.
  if (IsReady(rewardedAd)) DestroyQuietly(rewardedAd);
  rewardedAd = advert;
  Listen(advert);
  Advert* raw = advert.get();
  advert->onShown.Add([this] {
    engine::Log::Info("[AdsController] Rewarded shown", this);
    // The next rewarded advert starts loading while this one is on screen, whereas an
    // interstitial's successor waits until the current one ends.
    RequestRewardedAd();
  });
  advert->onShowFailed.Add([this, raw](const std::string&) { EndRewarded(*raw); });
  advert->onClosed.Add([this, raw] { EndRewarded(*raw); });
  advert->onPaid.Add([this](const services::AdReward& reward) { RewardPaid(reward); });
  OnRewardedAvailabilityChanged.Raise(true);
}

// Dropping freed and destroyed adverts on each call keeps the list from growing over a long run.
// Weak pointers let adverts be freed while they are still listed.
void AdsController::Listen(const std::shared_ptr<Advert>& advert) {
  std::erase_if(heard_, [](const std::weak_ptr<Advert>& heard) {
    const std::shared_ptr<Advert> live = heard.lock();
    return !live || live->state() == Advert::State::Destroyed;
  });
  heard_.push_back(advert);
}

void AdsController::EndInterstitial(Advert& advert) {
  EndHeld(advert, interstitial, OnInterstitialAvailabilityChanged);
  RequestInterstitialIfNoneWaiting();
}

void AdsController::EndRewarded(Advert& advert) {
  // EndHeld comes first, so that the readiness check on the next line sees the field after the
  // ended advert has left it.
  EndHeld(advert, rewardedAd, OnRewardedAvailabilityChanged);
  RequestRewardedIfNoneWaiting();
}

void AdsController::RewardPaid(const services::AdReward& reward) {
  engine::Log::Info(
      "[AdsController] Reward granted -> type:" + reward.type + " amount:" + std::to_string(reward.amount), this);
  RequestRewardedIfNoneWaiting();
  // One request pays once: after ShowRewardedAd(1) the first payment grants 1200 coins and resets
  // the kind to 0, so a second payment event grants nothing until another kind is requested.
  if (_pendingRewardType != kRewardNone) {
    Recompensa(_pendingRewardType);
    _pendingRewardType = kRewardNone;
  }
}

// ============================================================================
// showing and rewards

bool AdsController::IsInterstitialReady() const { return IsReady(interstitial); }

bool AdsController::IsRewardedReady() const { return IsReady(rewardedAd); }

void AdsController::ShowInterstitialAd() {
  // ShowHeld returns false for an empty field or an advert that is not ready; the press then only
  // makes sure a load is running.
  if (ShowHeld(interstitial, OnInterstitialAvailabilityChanged)) return;
  if (!_interstitialLoadInProgress) RequestInterstitial();
}

void AdsController::ShowRewardedAd(int kind) {
  // Stored before showing, because the payment event reads it. A later press replaces a kind still
  // waiting: 2 followed by 3 leaves 3.
  _pendingRewardType = kind;
  if (ShowHeld(rewardedAd, OnRewardedAvailabilityChanged)) return;
  if (!_rewardLoadInProgress) RequestRewardedAd();
}

void AdsController::Recompensa(int kind) {
  try {
    MonetizationServices& services = MonetizationServices::Current();
    switch (kind) {
      case kRewardTrack:
        services.UnlockShownTrack();
        break;
      case kRewardRental:
        services.RentShownCar();
        break;
      case kRewardCoins:
        // Coins are added before the upload is asked for, so the new balance is there to be sent.
        // Kinds outside the three cases grant nothing.
        Wallet::Earn(kCoinReward);
        services.SetUserData();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[AdsController] the reward could not be granted: ") + e.what(), this);
  }
}
