/*
 * Keeps one interstitial advert loaded and ties it to a button click. Wake registers this object
 * as the live one, starts the first load and connects the button; Loaded stores what arrives,
 * ShowInterstitial shows it when ready, and End destroys it and requests the next. The static
 * live_ decides which object owns this cycle, so a duplicate stops in Wake before it creates a
 * loader.
 */
#include "monetization/VitrineMobileAdsInterstitial.h"

#include <exception>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "services/AdNetwork.h"

void VitrineMobileAdsInterstitial::Wake() {
  if (VitrineMobileAdsInterstitial* other = live_.get(); other != nullptr && other != this) {
    // Its whole tree goes: a second button would sit on the first.
    engine::Destroy(transform().root().sceneObject());
    return;
  }
  live_ = this;
  transform().root().sceneObject().KeepAcrossScenes();
  interstitialAdLoader = std::make_shared<services::AdLoader>(services::AdKind::Interstitial);
  interstitialAdLoader->onLoaded.Add([this](const std::shared_ptr<services::Advert>& advert) { Loaded(advert); });
  Request();
  button = Find<engine::Button>();
  if (engine::Button* found = button.get()) found->onClick.Connect([this] { ShowInterstitial(); });
}

void VitrineMobileAdsInterstitial::Teardown() {
  // A duplicate that stopped early in Wake has no loader, so this check also keeps the lines below
  // from using a null pointer.
  if (live_.get() != this) return;
  live_ = nullptr;
  interstitialAdLoader->onLoaded.RemoveAll();
  if (interstitial) {
    try {
      services::AdNetwork::Current().Destroy(*interstitial);
    } catch (const std::exception&) {
    }
    interstitial.reset();
  }
}

void VitrineMobileAdsInterstitial::Request() {
  try {
    services::AdNetwork::Current().Load(interstitialAdLoader, adUnitId);
  } catch (const std::exception&) {
  }
}

void VitrineMobileAdsInterstitial::ShowInterstitial() {
  if (!interstitial || interstitial->state() != services::Advert::State::Ready) return;
  // The local copy keeps the advert alive through Show even if End runs meanwhile and resets the
  // member.
  const std::shared_ptr<services::Advert> shown = interstitial;
  try {
    services::AdNetwork::Current().Show(shown);
  } catch (const std::exception&) {
  }
}

void VitrineMobileAdsInterstitial::Loaded(const std::shared_ptr<services::Advert>& advert) {
  if (interstitial && interstitial->state() == services::Advert::State::Ready) {
    services::AdNetwork::Current().Destroy(*interstitial);
  }
  interstitial = advert;
  // The handlers hold a raw pointer because a shared_ptr to the advert inside its own handlers
  // would keep it alive in a cycle.
  services::Advert* raw = advert.get();
  advert->onShowFailed.Add([this, raw](const std::string&) { End(*raw); });
  advert->onClosed.Add([this, raw] { End(*raw); });
}

void VitrineMobileAdsInterstitial::End(services::Advert& advert) {
  try {
    services::AdNetwork::Current().Destroy(advert);
  } catch (const std::exception&) {
  }
  // Another advert may have replaced this one by now; the comparison leaves that one in place.
  if (interstitial.get() == &advert) interstitial.reset();
  Request();
}
