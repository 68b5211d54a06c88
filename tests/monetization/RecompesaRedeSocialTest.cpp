/*
 * Presses the offers that pay coins for opening a page and checks when, how often and under which
 * key they pay. A press names the offer and then opens its address, which starts a grant due one
 * second later. The grant adds 2500 coins, stores 1 under the offer's key, hides its panel and
 * uploads the player's data. The stored key is what keeps an offer taken when the screen is built
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "MonetizationFixture.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "monetization/RecompesaRedeSocial.h"
#include "progress/Wallet.h"

namespace {

// The order matters: the index also picks the panel and the stored key, with 0 for "youtube" and 1
// for "instagram".
constexpr const char* kPages[] = {"https://video.example.org/autodromo", "https://photos.example.org/autodromo",
                                  "https://store.example.org/autodromo"};

class SocialTest : public MonetizationTest {
 protected:
  SocialTest() { Wallet::SetBalance(3000); }

  // The offers screen as the menu builds it, started.
  RecompesaRedeSocial& Screen() {
    RecompesaRedeSocial& social = engine::SceneObject::Create("RecompesaRedeSocial").Add<RecompesaRedeSocial>();
    for (int i = 0; i < 3; ++i) {
      social.painelRedeSocial[static_cast<std::size_t>(i)] =
          &engine::SceneObject::Create("painelRedeSocial" + std::to_string(i));
    }
    // The panels are assigned before this first frame, so they are in place when the component
    // starts and hides the offers already taken.
    engine.RunFrames(1);
    return social;
  }
  // An offer's button: it names its offer, then opens its page.
  static void Press(RecompesaRedeSocial& social, int index) {
    social.qualRedeSocial(index);
    social.OpenURL(kPages[index]);
  }
  static bool PanelShown(const RecompesaRedeSocial& social, int index) {
    return social.painelRedeSocial[static_cast<std::size_t>(index)]->isActiveSelf();
  }
};

TEST_F(SocialTest, EachPagePaysOnceASecondAfterThePressAndStaysTakenAfterARestart) {
  for (int index = 0; index < 3; ++index) {
    // Forgets the offers taken in earlier rounds, so that all three panels are showing again.
    engine.prefs().DeleteAll();
    Wallet::SetBalance(3000);
    *calls = RecordingMonetizationServices{};
    RecompesaRedeSocial& social = Screen();
    Press(social, index);
    EXPECT_EQ(engine::Platform::openedUrls().back(), kPages[index]);
    // The checks at 0.9 s and 1.1 s close in on the one-second delay: still 3000 coins before it,
    // 5500 after.
    engine.Advance(0.9);
    EXPECT_EQ(Wallet::Balance(), 3000) << index;
    engine.Advance(0.2);
    EXPECT_EQ(Wallet::Balance(), 5500) << index;
    EXPECT_FALSE(PanelShown(social, index)) << index;
    EXPECT_EQ(engine.prefs().GetInt(RecompesaRedeSocial::kKeys[static_cast<std::size_t>(index)], 0), 1) << index;
    EXPECT_EQ(calls->uploads, 1) << index;
    for (int other = 0; other < 3; ++other) {
      if (other != index) {
        EXPECT_TRUE(PanelShown(social, other)) << index << " " << other;
      }
    }
    engine::Destroy(social.sceneObject());
    engine.RunFrames(1);
    // Only the screen is rebuilt while the saved values stay, as after a restart. The panel must
    // be hidden from the start, and a further press pays nothing.
    RecompesaRedeSocial& again = Screen();
    EXPECT_FALSE(PanelShown(again, index)) << index;
    Press(again, index);
    engine.Advance(1.1);
    EXPECT_EQ(Wallet::Balance(), 5500) << index;
    engine::Destroy(again.sceneObject());
    engine.RunFrames(1);
  }
}

TEST_F(SocialTest, ADoubleTapPaysOnce) {
  RecompesaRedeSocial& social = Screen();
  Press(social, 0);
  Press(social, 0);
  // Long enough for both grants to have come due, so a second payment would show here.
  engine.Advance(1.5);
  EXPECT_EQ(Wallet::Balance(), 5500);
  EXPECT_EQ(calls->uploads, 1);
}

// Two offers pressed within the second: each pays for itself, under its
// own key, however the presses interleave with the grants.
TEST_F(SocialTest, AQuickSwitchPaysEachOfferOnceUnderItsOwnKey) {
  RecompesaRedeSocial& social = Screen();
  Press(social, 0);
  engine.Advance(0.5);
  Press(social, 1);
  // This is 1.1 s after the first press and 0.6 s after the second, so only offer 0 has been paid.
  // It must use its own key although offer 1 is by now the one selected. The second grant falls
  // due at 1.5 s, within the next wait.
  engine.Advance(0.6);
  EXPECT_EQ(Wallet::Balance(), 5500);
  EXPECT_EQ(engine.prefs().GetInt("youtube", 0), 1);
  EXPECT_FALSE(engine.prefs().HasKey("instagram"));
  EXPECT_FALSE(PanelShown(social, 0));
  EXPECT_TRUE(PanelShown(social, 1));
  engine.Advance(0.5);
  EXPECT_EQ(Wallet::Balance(), 8000);
  EXPECT_EQ(engine.prefs().GetInt("instagram", 0), 1);
  EXPECT_FALSE(engine.prefs().HasKey("playstore"));
}

TEST_F(SocialTest, AnOfferOutsideTheListOrAnAddressThatIsNoWebPagePaysNothing) {
  RecompesaRedeSocial& social = Screen();
  social.qualRedeSocial(7);
  social.OpenURL(kPages[0]);
  social.qualRedeSocial(-1);
  // Calls the grant directly while -1 is selected, so the index is tested without a page being
  // opened.
  social.tempoRecompensaMoeda();
  // Now the offer is valid and only the address is wrong. The count of opened pages below stays at
  // 1, from the call made with offer 7.
  social.qualRedeSocial(2);
  for (const char* notAPage : {"file:///etc/passwd", "javascript:alert(1)", ""}) social.OpenURL(notAPage);
  engine.Advance(1.5);
  EXPECT_EQ(Wallet::Balance(), 3000);
  EXPECT_EQ(engine::Platform::openedUrls().size(), 1U);
  EXPECT_TRUE(engine::Log::Contains("[RecompesaRedeSocial] no offer 7", engine::LogLevel::Warning));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PanelShown(social, i));
}

}  // namespace
