#pragma once
// A button of its own that shows an interstitial from its own advert unit.
// It loads one when made, shows it when clicked and loads the next when that
// one ends. It stays across scene loads; the menu builds one at every visit,
// so a later one destroys itself when one already lives.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/AdLoader.h"
#include "services/Advert.h"

namespace engine {
class Button;
}  // namespace engine

class VitrineMobileAdsInterstitial : public engine::Component {
 public:
  static constexpr const char* kDefaultUnit = "autodromo-vitrine-intersticial";

  [[nodiscard]] static VitrineMobileAdsInterstitial* live() { return live_.get(); }

  std::string adUnitId = kDefaultUnit;
  std::shared_ptr<services::AdLoader> interstitialAdLoader;
  std::shared_ptr<services::Advert> interstitial;
  engine::Ref<engine::Button> button;

  void Wake() override;
  void Teardown() override;
  void ShowInterstitial();

 private:
  static inline engine::Ref<VitrineMobileAdsInterstitial> live_;

  void Request();
  void Loaded(const std::shared_ptr<services::Advert>& advert);
  void End(services::Advert& advert);
};
