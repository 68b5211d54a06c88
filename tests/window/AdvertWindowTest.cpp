// The advert on screen in a real window: the house advert's panel over the
// game, its countdown, the close button after it, and what closing pays.

#include <SDL.h>

#include <memory>

#include "app/window/AdvertPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "services/AdLoader.h"
#include "services/AdNetwork.h"
#include "services/SimulatedAdNetwork.h"
#include "tests/window/VirtualPad.h"
#include "tests/window/WindowFixture.h"

namespace {

constexpr engine::Color kBackdrop{0.1F, 0.8F, 0.2F, 1};

// A green screen with a button over its right half, where the advert's close
// button is: whatever reaches the game presses it.
void BuildScreen() {
  engine::Canvas& canvas = engine::Canvas::Create("Canvas");
  engine::UiRect::Create("backdrop", &canvas.transform(), {0, 0, 1920, 1080}).sceneObject().Add<engine::Image>().color =
      kBackdrop;
  // The same colour as the backdrop, so screenshots of the uncovered game show one plain green.
  auto& under = engine::UiRect::Create("btnUnder", &canvas.transform(), {960, 0, 960, 1080}).sceneObject();
  under.Add<engine::Image>().color = kBackdrop;
  under.Add<engine::Button>();
}

class AdvertWindowTest : public WindowFixture {
 protected:
  // Short enough to wait out in a test, yet the rewarded test needs some of it left after a
  // screenshot and several more frames.
  static constexpr double kAdvertSeconds = 1.0;
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Screen", BuildScreen}}; }

  void SetUp() override {
    WindowFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it uses the engine.
    if (IsSkipped()) return;
    // No loading delay, so the waiting in these tests is for the countdown.
    network_ = std::make_shared<services::SimulatedAdNetwork>(
        *engine_, services::AdNetworkSettings{.loadSeconds = 0, .advertSeconds = kAdvertSeconds});
    services::AdNetwork::Install(*engine_, network_);
    // Counts the clicks that get through to the game; the tests expect none while the advert is
    // up.
    engine::SceneObject::FindNamed("btnUnder")->Find<engine::Button>()->onClick.Connect([this] { ++pressedUnder_; });
  }

  // Loads one advert of `kind` and puts it on screen, counting its payouts and closing.
  void ShowAdvert(services::AdKind kind) {
    loader_ = std::make_shared<services::AdLoader>(kind);
    // Connected before Load so that the loaded advert cannot be missed.
    loader_->onLoaded.Add([this](const std::shared_ptr<services::Advert>& advert) { advert_ = advert; });
    network_->Load(loader_, "house");
    // Waits for a non-null advert_, so a test that shows a second advert must reset advert_ first
    // or the old one would satisfy this at once.
    ASSERT_TRUE(StepUntil([this] { return advert_ != nullptr; }, 5));
    // The counters are connected before Show, so they are in place for anything the advert reports
    // once it is on screen.
    advert_->onPaid.Add([this](const services::AdReward&) { ++paid_; });
    advert_->onClosed.Add([this] { ++closed_; });
    network_->Show(advert_);
    ASSERT_EQ(network_->onScreen(), advert_.get());
  }
  bool CountdownOver() {
    // The extra 5 s are the limit for giving up on a slow run, not part of the countdown.
    return StepUntil([this] { return network_->secondsLeft() <= 0; }, kAdvertSeconds + 5);
  }
  // Worked out from the window's size at each call, since the box depends on it.
  engine::Vector2 CloseButton() const { return AdvertPanel::CloseBox(window_->windowSize()).center(); }
  void Key(SDL_Scancode key) {
    // Press and release are queued together; the two frames that follow let the window and the
    // panel handle them.
    window_->PushKey(key, true);
    window_->PushKey(key, false);
    StepFrames(2);
  }

  std::shared_ptr<services::SimulatedAdNetwork> network_;
  std::shared_ptr<services::AdLoader> loader_;
  std::shared_ptr<services::Advert> advert_;
  int paid_ = 0;
  int closed_ = 0;
  int pressedUnder_ = 0;
};

TEST_F(AdvertWindowTest, ARewardedAdvertPaysOnlyWhenClosedAfterItsCountdown) {
  StepFrames(3);
  const RgbImage before = Screenshot("advert-before");
  // Checks the bare screen at the same corner that is sampled again with the advert up and after
  // it closes, so those later results mean something.
  EXPECT_TRUE(Near(PixelAt(before, {20, 20}), kBackdrop));
  ShowAdvert(services::AdKind::Rewarded);
  StepFrames(2);

  // The panel covers the game; the countdown runs and no close button is there yet.
  const RgbImage counting = Screenshot("advert-countdown");
  EXPECT_FALSE(Near(PixelAt(counting, {20, 20}), kBackdrop)) << "the game shows through the advert";
  EXPECT_GT(VarietyOf(counting).colours, 20U) << "a blank panel";
  // Read twice with frames between, which shows that the countdown moves and not merely that it is
  // above zero.
  const double early = network_->secondsLeft();
  EXPECT_GT(early, 0);
  StepFrames(5);
  EXPECT_LT(network_->secondsLeft(), early);
  const engine::Rect box = AdvertPanel::CloseBox(window_->windowSize());
  // Two pixels inside the box's left edge at mid-height, away from whatever is drawn in the
  // centre.
  const engine::Vector2 edge{box.x + 2, box.center().y};

  // Clicking where the button will be, and Enter, do nothing while it counts.
  window_->PushMouseClick(CloseButton());
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(network_->onScreen(), advert_.get());
  EXPECT_EQ(paid_, 0);
  EXPECT_EQ(pressedUnder_, 0) << "the click went through the advert";

  ASSERT_TRUE(CountdownOver());
  StepFrames(2);
  const RgbImage done = Screenshot("advert-close");
  // Two checks on one point: it must be clearly off this dark blue, and it must differ from the
  // same point in the countdown's screenshot.
  EXPECT_FALSE(Near(PixelAt(done, edge), engine::Color{0.055F, 0.078F, 0.149F, 1}, 6)) << "no close button";
  EXPECT_NE(PixelAt(done, edge), PixelAt(counting, edge)) << "the button looks as the countdown did";

  window_->PushMouseClick(CloseButton());
  StepFrames(2);
  EXPECT_EQ(paid_, 1);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(network_->onScreen(), nullptr);
  // The click that closes the advert must not also press the button beneath it.
  EXPECT_EQ(pressedUnder_, 0);
  const RgbImage after = Screenshot("advert-after");
  EXPECT_TRUE(Near(PixelAt(after, {20, 20}), kBackdrop)) << "the panel stayed after closing";
}

TEST_F(AdvertWindowTest, LeavingDuringTheCountdownClosesItUnpaid) {
  struct Case {
    const char* how;
    bool pad;
  };
  for (const Case c : {Case{"Esc", false}, Case{"the pad's B", true}}) {
    SCOPED_TRACE(c.how);
    // Lives for one round only, so the virtual pad is gone when the round ends.
    std::unique_ptr<VirtualPad> pad;
    if (c.pad) {
      pad = std::make_unique<VirtualPad>();
      // Where no virtual joystick can be made, the pad case is passed over; the Esc case has run
      // already.
      if (pad->joystick == nullptr) continue;
      StepFrames(2);
    }
    // Clears the state of the round before: ShowAdvert waits on advert_, and the counts below are
    // for one advert.
    advert_.reset();
    paid_ = closed_ = 0;
    ShowAdvert(services::AdKind::Rewarded);
    StepFrames(2);
    if (c.pad) {
      pad->Tap(SDL_CONTROLLER_BUTTON_B);
      StepFrames(2);
    } else {
      Key(SDL_SCANCODE_ESCAPE);
    }
    EXPECT_EQ(network_->onScreen(), nullptr);
    EXPECT_EQ(closed_, 1);
    // Closing early still reports onClosed, but without the reward.
    EXPECT_EQ(paid_, 0);
  }
}

TEST_F(AdvertWindowTest, AfterTheCountdownTheKeysCloseItAsTheButtonDoes) {
  // Escape is here as well: once the countdown is over, it pays just as Enter does, unlike in the
  // test above.
  for (const SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    advert_.reset();
    paid_ = closed_ = 0;
    ShowAdvert(services::AdKind::Rewarded);
    ASSERT_TRUE(CountdownOver());
    Key(key);
    EXPECT_EQ(network_->onScreen(), nullptr);
    EXPECT_EQ(paid_, 1);
  }
  // An interstitial has the same panel and pays nothing.
  advert_.reset();
  paid_ = closed_ = 0;
  ShowAdvert(services::AdKind::Interstitial);
  // Waits the countdown out, so the missing payout below is due to the kind of advert and not to
  // leaving early.
  ASSERT_TRUE(CountdownOver());
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(paid_, 0);
}

}  // namespace
