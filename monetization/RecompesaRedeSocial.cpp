/*
 * Pays coins once for each page offer and remembers it in the preferences. Begin loads the taken
 * flags and hides those panels; a button then names its offer through qualRedeSocial before
 * OpenURL opens the page and starts the timer that ends in Grant. Grant checks the flag, pays, and
 * writes the flag to memory and preferences.
 */
#include "monetization/RecompesaRedeSocial.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "monetization/MonetizationServices.h"
#include "progress/Wallet.h"

namespace {

bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

// Tries the remembered instance, then a search of the scene, and only then creates an object.
RecompesaRedeSocial& RecompesaRedeSocial::Instance() {
  if (RecompesaRedeSocial* live = instance.get()) return *live;
  if (auto* found = engine::FindInScene<RecompesaRedeSocial>()) {
    instance = found;
    return *found;
  }
  return engine::SceneObject::Create("_RecompesaRedeSocial").Add<RecompesaRedeSocial>();
}

void RecompesaRedeSocial::Wake() { instance = this; }

void RecompesaRedeSocial::Teardown() {
  // An older instance going away must not clear a newer one's registration.
  if (instance.get() == this) instance = nullptr;
}

void RecompesaRedeSocial::Begin() {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  for (std::size_t i = 0; i < kKeys.size(); ++i) recompensaRedeSocial[i] = prefs.GetInt(kKeys[i], 0) != 0;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (!recompensaRedeSocial[i]) continue;
    if (engine::SceneObject* panel = painelRedeSocial[i].get()) panel->setActive(false);
  }
}

void RecompesaRedeSocial::qualRedeSocial(int index) { indexPainel = index; }

void RecompesaRedeSocial::OpenURL(const std::string& url) {
  // Only web pages go to the browser, and only a page opened pays.
  if (!IsWebAddress(url)) {
    engine::Log::Warning("[RecompesaRedeSocial] not opening '" + url + "': only http and https pages are opened", this);
    return;
  }
  engine::Log::Info("[RecompesaRedeSocial] opening " + url, this);
  engine::Platform::OpenAddress(url);
  // Copied now because indexPainel may change before the timer fires: with offer 0 pressed and
  // then 2 within the second, the timers grant 0 and 2.
  const int index = indexPainel;
  After(kRewardDelay, [this, index] { Grant(index); });
}

void RecompesaRedeSocial::tempoRecompensaMoeda() { Grant(indexPainel); }

void RecompesaRedeSocial::Grant(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kKeys.size()) {
    engine::Log::Warning("[RecompesaRedeSocial] no offer " + std::to_string(index), this);
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // The flag is tested when the timer fires, not at the press, so of two timers for one offer the
  // second stops here.
  if (recompensaRedeSocial[i]) return;
  Wallet::Earn(kCoinReward);
  if (engine::SceneObject* panel = painelRedeSocial[i].get()) panel->setActive(false);
  recompensaRedeSocial[i] = true;
  engine::Prefs& prefs = engine::Engine::current().prefs();
  prefs.SetInt(kKeys[i], 1);
  // Comes last, after the coins and the key are written, so the upload can include both.
  MonetizationServices::Current().SetUserData();
}
