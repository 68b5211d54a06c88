#pragma once
// The menu's adverts and offers: the advert controller (made at every visit;
// only the run's first one stays), the advert buttons' operations bound to
// the dealership's rent button, the track menu's advert buttons and the
// interstitials of the customisation and layout buttons, the standalone
// interstitial button on a layer of its own, and the social-follow offers
// "pnlRedeSocial", opened from the title bar, with one page per offer read
// from data/social.json.
//
// Built after every other panel and the section buttons, which it binds to.

struct MenuContext;

class MonetizationPanel {
 public:
  static void Build(MenuContext& context);
};
