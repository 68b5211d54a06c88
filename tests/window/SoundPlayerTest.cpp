// The audio sources heard through the mixer, on SDL's silent audio driver so
// any machine runs it: each sound on a channel of its own, at its source's
// loudness, paused with its source or the listener.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/window/SoundPlayer.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

// Play, stop and pause calls on a source reach the player through the onEvent hook; loudness and
// pause state are looked at again in Tick, which Frame() runs.
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player_ = std::make_unique<SoundPlayer>();
    if (!player_->open()) GTEST_SKIP() << "no audio driver, not even the silent one";
    // The hook captures this fixture, so TearDown clears it before player_ is destroyed with the
    // members.
    engine::AudioSystem::current().onEvent = [this](const engine::AudioEvent& e) { player_->OnEvent(e); };
    engine::SceneObject::Create("Ear").Add<engine::AudioListener>();
  }
  void TearDown() override {
    engine::AudioSystem::current().onEvent = nullptr;
    // Pause and volume are static on the listener and outlive the test; left changed, they would
    // silence or dim the next one.
    engine::AudioListener::setPause(false);
    engine::AudioListener::setVolume(1);
  }

  // The source is handed a raw pointer, so clips_ holds the clip for as long as the test runs.
  engine::AudioSource& Source(const char* name, const char* clip, bool loop) {
    clips_.push_back(std::make_shared<engine::AudioClip>(clip, 2.0F));
    auto& s = engine::SceneObject::Create(name).Add<engine::AudioSource>();
    s.playOnAwake = false;
    s.loop = loop;
    s.clip = clips_.back().get();
    return s;
  }
  // The volume of the one channel playing.
  static int PlayingVolume() {
    for (int c = 0; c < SoundPlayer::kChannels; ++c) {
      // A volume of -1 asks SDL_mixer for the current value without changing it.
      if (Mix_Playing(c) != 0) return Mix_Volume(c, -1);
    }
    return -1;
  }
  // The engine steps first, so that Tick sees the sources as this frame left them.
  void Frame() {
    engine_.RunFrames(1);
    player_->Tick();
  }

  // Members are destroyed in reverse order: the player goes first, then the clips, then the
  // engine.
  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
  std::vector<std::shared_ptr<engine::AudioClip>> clips_;
  std::unique_ptr<SoundPlayer> player_;
};

TEST_F(SoundPlayerTest, EachSoundPlaysOnItsOwnChannelUntilStopped) {
  engine::AudioSource& engineNote = Source("Car", "EngineLoop", true);
  engine::AudioSource& curbs = Source("Curbs", "zebra", false);
  engineNote.Play();
  curbs.PlayOnce(curbs.clip.get());
  Frame();
  EXPECT_EQ(player_->playing(), 2U);
  EXPECT_EQ(Mix_Playing(-1), 2);
  engineNote.Stop();
  // No Frame() comes before this check: the stop has to arrive through the event hook at once.
  EXPECT_EQ(player_->playing(), 1U);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // A source that goes away takes its sounds with it.
  engine_.RequestDestroy(curbs.sceneObject());
  Frame();
  EXPECT_EQ(player_->playing(), 0U);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundPlayerTest, ChannelsTakeTheSourcesLoudness) {
  engine::AudioSource& note = Source("Car", "EngineLoop", true);
  note.Play();
  note.volume = 0.5F;
  engine::AudioListener::setVolume(0.5F);
  Frame();
  // 0.5 of the source times 0.5 of the listener is a quarter: 32 of 128.
  EXPECT_EQ(PlayingVolume(), MIX_MAX_VOLUME / 4);
  note.mute = true;
  Frame();
  // Zero, not -1: a muted sound keeps its channel and plays on silently.
  EXPECT_EQ(PlayingVolume(), 0);
}

TEST_F(SoundPlayerTest, PausedWithTheSourceOrTheListenerUnlessItIgnoresTheListener) {
  engine::AudioSource& car = Source("Car", "EngineLoop", true);
  engine::AudioSource& menu = Source("Menu", "click", true);
  menu.ignoreListenerPause = true;
  car.Play();
  menu.Play();
  Frame();
  EXPECT_EQ(Mix_Paused(-1), 0);
  engine::AudioListener::setPause(true);
  Frame();
  EXPECT_EQ(Mix_Paused(-1), 1);  // the car, not the menu
  engine::AudioListener::setPause(false);
  Frame();
  EXPECT_EQ(Mix_Paused(-1), 0);
  // ignoreListenerPause shields the menu from the listener only; its own Pause() still holds.
  menu.Pause();
  Frame();
  EXPECT_EQ(Mix_Paused(-1), 1);
  menu.Resume();
  Frame();
  EXPECT_EQ(Mix_Paused(-1), 0);
}

}  // namespace

namespace {

TEST(SoundPlayerPan, APositionalSoundLeansToTheSideItIsHeardFrom) {
  const engine::Vector3 right{1, 0, 0};
  struct Case {
    engine::Vector3 toSource;
    float blend;
    float pan;
  };
  // The pan is the sideways share of the horizontal direction, times the blend. For {3, 2, 3} that
  // is 3 / sqrt(9 + 9) = 0.70711, with the height left out; a source straight overhead has no side
  // and gives 0.
  const Case cases[] = {{{5, 0, 0}, 1, 1},       {{-5, 0, 0}, 1, -1}, {{0, 0, 5}, 1, 0}, {{3, 2, 3}, 1, 0.70711F},
                        {{5, 0, 0}, 0.5F, 0.5F}, {{5, 0, 0}, 0, 0},   {{0, 3, 0}, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(SoundPlayer::Pan(c.toSource, right, c.blend), c.pan, 1e-4F)
        << c.toSource.x << " " << c.toSource.y << " " << c.toSource.z;
  }
  // The pair is left, then right: centred, both stay at full, and a full lean silences the far
  // side.
  EXPECT_EQ(SoundPlayer::Gains(0), (std::pair<Uint8, Uint8>{255, 255}));
  EXPECT_EQ(SoundPlayer::Gains(1), (std::pair<Uint8, Uint8>{0, 255}));
  EXPECT_EQ(SoundPlayer::Gains(-1), (std::pair<Uint8, Uint8>{255, 0}));
  const auto [left, rightGain] = SoundPlayer::Gains(0.5F);
  EXPECT_LT(left, rightGain);
}

}  // namespace
