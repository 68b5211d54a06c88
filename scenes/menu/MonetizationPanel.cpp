/*
 * Attaches adverts to buttons that other builders made, and adds the social offers and a
 * standalone interstitial button. Build looks its targets up in the finished scene, through the
 * dealership, the track list or an object's name, and skips those it does not find, so it has to
 * run after they exist. Its handlers are added to whatever the buttons already do.
 */
#include "scenes/menu/MonetizationPanel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "garage/DRV_CarSelectionExample.h"
#include "monetization/AdsController.h"
#include "monetization/RecompesaRedeSocial.h"
#include "monetization/ShowAdButtons.h"
#include "monetization/VitrineMobileAdsInterstitial.h"
#include "racing/MapSelection.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"
#include "services/DataDir.h"

namespace {

struct Offer {
  const char* panel;
  const char* button;
  const char* caption;
};
// Row order matters: the index goes to qualRedeSocial, picks the page read from social.json and
// selects the slot in painelRedeSocial, so a moved or added row must be matched in all three.
constexpr std::array<Offer, 3> kOffers{{
    {"painelYoutube", "btnYoutube", "CANAL DE VIDEOS"},
    {"painelInstagram", "btnInstagram", "FOTOS"},
    {"painelPlaystore", "btnPlaystore", "AVALIE O JOGO"},
}};
// The standalone interstitial's layer sits above the menu's.
constexpr int kVitrineLayerOrder = 5;

// The pages of the offers, in offer order; empty (logged) when the file is
// damaged, and the offers then open nothing and pay nothing.
std::vector<std::string> ReadPages() {
  const engine::DataResult<std::vector<std::string>> pages = engine::ReadDataFile<std::vector<std::string>>(
      services::DataDir() / "social.json", [](const engine::DataReader& root) {
        const engine::DataReader list = root.member("pages");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.arraySize(kOffers.size(), kOffers.size()); ++i)
          out.push_back(list.at(i).text());
        return out;
      });
  if (!pages.ok()) engine::Log::Warning("[RecompesaRedeSocial] no pages to offer: " + pages.error());
  return pages.value.value_or(std::vector<std::string>{});
}

// Does nothing when no object has the name or the object has no Button; the handler is then
// dropped.
void BindTo(const char* name, std::function<void()> handler) {
  if (engine::SceneObject* object = engine::SceneObject::FindNamed(name)) {
    if (auto* button = object->Find<engine::Button>()) button->onClick.Bind(std::move(handler));
  }
}

void BuildSocialOffers(MenuContext& context) {
  RecompesaRedeSocial& social = engine::SceneObject::Create("RecompesaRedeSocial").Add<RecompesaRedeSocial>();
  engine::SceneObject& panel = SectionPanel::Make(context, "pnlRedeSocial");
  SectionPanel::AddCloseButton(panel, "btnFecharRedeSocial",
                               SceneUi::Bind(panel, &engine::SceneObject::setActive, false));
  const std::vector<std::string> pages = ReadPages();
  for (std::size_t i = 0; i < kOffers.size(); ++i) {
    const Offer& offer = kOffers[i];
    // The cards start at x 60, 560 and 1060; the last ends at 1520, inside the 1580-wide panel.
    const float x = 60 + static_cast<float>(i) * 500;
    engine::SceneObject& card =
        SceneUi::Panel(offer.panel, panel.transform(), {x, 200, 460, 400}, SceneUi::kButtonColor).sceneObject();
    SceneUi::Label("valorTxt", card.transform(), {10, 20, 440, 80},
                   "$" + std::to_string(RecompesaRedeSocial::kCoinReward), 40);
    engine::Button& button =
        SceneUi::PhraseButton(offer.button, card.transform(), {30, 260, 400, 110}, offer.caption,
                            SceneUi::Bind(social, &RecompesaRedeSocial::qualRedeSocial, static_cast<int>(i)));
    // The click on qualRedeSocial is bound for each offer, OpenURL only when a page was read for
    // it. With an empty list the test fails from i = 0, which also keeps pages[i] in range.
    if (i < pages.size()) button.onClick.Bind(SceneUi::Bind(social, &RecompesaRedeSocial::OpenURL, pages[i]));
    social.painelRedeSocial[i] = card;
  }
  engine::Button& open = SceneUi::PhraseButton("btnRedeSocial", *context.titleBar, {20, 10, 260, 80}, "MOEDAS", {}, {}, "+ ");
  SectionPanel::ShowOnlyOnClick(context, open, panel);
}

}  // namespace

void MonetizationPanel::Build(MenuContext& context) {
  // Made at every visit; the run's first controller stays and this one goes.
  engine::SceneObject::Create("AdsController").Add<AdsController>();
  ShowAdButtons& ads = engine::SceneObject::Create("ShowAdButtons").Add<ShowAdButtons>();

  if (DRV_CarSelectionExample* dealership = engine::FindInScene<DRV_CarSelectionExample>()) {
    // GaragePanel leaves the rent button without a handler, so this binding is what makes a press
    // ask for the advert, with the rental as its reward. The object was made as a button, so Find
    // has one to return.
    if (engine::SceneObject* rent = dealership->btnAds.get()) {
      rent->Find<engine::Button>()->onClick.Bind(
          SceneUi::Bind(ads, &ShowAdButtons::ShowRewardedBtnAd, AdsController::kRewardRental));
    }
  }
  if (MapSelection* tracks = engine::FindInScene<MapSelection>()) {
    for (const MapBluePrint& entry : tracks->map) {
      if (engine::SceneObject* unlock = entry.btnAds.get()) {
        unlock->Find<engine::Button>()->onClick.Bind(
            SceneUi::Bind(ads, &ShowAdButtons::ShowRewardedBtnAd, AdsController::kRewardTrack));
      }
    }
  }
  BindTo("btnPersonalizacao", SceneUi::Bind(ads, &ShowAdButtons::ShowInterstitialBtnPersonalizacao));
  // Layout buttons are picked by the prefix of their name and not from a list, so the scene's
  // objects are all scanned; changing the prefix where they are made would silently drop this
  // interstitial.
  for (engine::SceneObject* object : engine::Engine::current().Objects()) {
    if (object->name().starts_with("btnTracado_")) {
      if (auto* button = object->Find<engine::Button>()) {
        button->onClick.Bind(SceneUi::Bind(ads, &ShowAdButtons::ShowInterstitialBtnEscolherTracado));
      }
    }
  }

  BuildSocialOffers(context);

  // Order 5 also keeps this layer below the camera button's, which NavigationBar creates at 10.
  // The button spans x 300 to 540, between the offers button ending at 280 and the title starting
  // at 560.
  engine::Canvas& layer = engine::Canvas::Create("CanvasVitrine", kVitrineLayerOrder);
  // In the title bar, between the coin offers and the title: the panels'
  // own buttons (the settings' reset, the paint shop's back) keep the
  // corners below it.
  engine::Button& vitrine =
      SceneUi::PhraseButton("btnVitrine", layer.transform(), {300, 10, 240, 80}, "ANUNCIO", {});
  vitrine.sceneObject().Add<VitrineMobileAdsInterstitial>();
}
