/*
 * Drives audio sources on a manual clock and checks what they report: playback time, live voices,
 * loudness and the events the audio system records. A source keeps its main clip and its one-shots
 * as separate voices, which advance and end on their own but are paused and stopped together.
 * Listener volume and pause are global and apply on top of each source's settings, and they start
 * afresh with each engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class AudioTest : public EngineTest {
 public:
  // The base class has built the engine by the time this runs, so the object can be created here.
  AudioTest() : source(SceneObject::Create("ZebraAudioSrc_0").Add<AudioSource>()) {}

  // Frames of exactly 0.1 s, so lengths add up without rounding.
  void Seconds(double s) { engine.Advance(s, 0.1); }

  AudioClip engineLoop{"ronco", 2.0F};
  AudioClip zebra{"zebra", 0.5F};
  AudioSource& source;
};

// At pitch 2 the 2 s clip lasts 1 s. After 0.8 s it stands at 0.8 * 2 = 1.6, and another 0.2 s
// brings it to its end.
TEST_F(AudioTest, AClipEndsAfterItsLengthOverThePitchInRealTime) {
  source.clip = &engineLoop;
  source.pitch = 2;
  Time::setScale(0.25F);  // sound does not follow the game's time scale
  source.Play();
  Seconds(0.8);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.6F, 1e-4);
  Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(AudioSystem::current().count(AudioEventKind::End), 1U);
}

TEST_F(AudioTest, LoopingClipWrapsAndNeverEnds) {
  source.clip = &engineLoop;
  source.loop = true;
  source.Play();
  Seconds(4.5);
  EXPECT_TRUE(source.isPlaying());
  // Two full rounds of 2 s are over after 4.5 s, which leaves 0.5 s into the third.
  EXPECT_NEAR(source.time(), 0.5F, 1e-4);
}

// The one-shots start at 0.1 s and 0.4 s and last 0.5 s each. At 0.7 s the first is gone, at 1.0 s
// the second is gone too, and the 2 s main clip is still playing.
TEST_F(AudioTest, OneShotsOverlapThePlayingClipAndEachOther) {
  source.clip = &engineLoop;
  source.Play();
  Seconds(0.1);
  source.PlayOnce(&zebra, 0.5F);
  Seconds(0.3);
  source.PlayOnce(&zebra);
  ASSERT_EQ(source.voices().size(), 3U);
  // Voice 0 is the main clip and one-shots follow in the order they were started.
  EXPECT_EQ(source.voices()[1].volumeScale, 0.5F);

  Seconds(0.3);  // the first one-shot has run its 0.5 s
  EXPECT_EQ(source.voices().size(), 2U);
  EXPECT_NEAR(source.time(), 0.7F, 1e-4);  // the main clip went on undisturbed
  Seconds(0.3);
  EXPECT_EQ(source.voices().size(), 1U);

  const auto& log = AudioSystem::current().events();
  std::vector<AudioEventKind> kinds;
  for (const AudioEvent& e : log) kinds.push_back(e.kind);
  // Both End events belong to the one-shots, since the main clip is only halfway through.
  EXPECT_THAT(kinds, ::testing::ElementsAre(AudioEventKind::Play, AudioEventKind::OneShot, AudioEventKind::OneShot,
                                            AudioEventKind::End, AudioEventKind::End));
  EXPECT_EQ(log[3].clipName, "zebra");
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceInPlace) {
  AudioSource& menu = SceneObject::Create("menu").Add<AudioSource>();
  menu.ignoreListenerPause = true;
  menu.clip = &engineLoop;
  source.clip = &engineLoop;
  source.Play();
  menu.Play();
  Seconds(0.5);
  AudioListener::setPause(true);
  // Five seconds is more than the 1.5 s the menu clip has left, while the paused source must not
  // move at all.
  Seconds(5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5F, 1e-4);
  EXPECT_FALSE(menu.isPlaying());  // menu sounds go on and end
  AudioListener::setPause(false);
  Seconds(0.3);
  EXPECT_NEAR(source.time(), 0.8F, 1e-4);
}

TEST_F(AudioTest, StoppingTheSourceStopsItsOneShotsToo) {
  source.clip = &engineLoop;
  source.Play();
  source.PlayOnce(&zebra);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // The wait is longer than the 0.5 s one-shot, so finding two voices afterwards shows that Pause
  // held the one-shot as well.
  Seconds(1);
  source.Resume();
  EXPECT_EQ(source.voices().size(), 2U);
  source.sceneObject().setActive(false);
  EXPECT_TRUE(source.voices().empty());
  // One Stop is recorded for each of the two voices.
  EXPECT_EQ(AudioSystem::current().count(AudioEventKind::Stop), 2U);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
  SceneObject& car = SceneObject::Create("car");
  car.setActive(false);
  AudioSource& horn = car.Add<AudioSource>();
  horn.clip = &zebra;
  EXPECT_FALSE(horn.isPlaying());
  // Play is never called here: activating the object is what starts the clip.
  car.setActive(true);
  EXPECT_TRUE(horn.isPlaying());
}

TEST_F(AudioTest, ADisabledSourceRefusesToPlay) {
  Log::Clear();
  source.clip = &zebra;
  source.setEnabled(false);
  source.Play();
  source.PlayOnce(&zebra);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Log::Contains("disabled audio source", LogLevel::Warning));
  source.setEnabled(true);
  // A missing clip is logged as an error, while playing on a disabled source is only a warning.
  source.PlayOnce(nullptr);
  EXPECT_TRUE(Log::Contains("without a clip", LogLevel::Error));
}

TEST_F(AudioTest, DistanceAttenuationByRolloffAndBlend) {
  struct Case {
    AudioRolloffMode mode;
    float blend;
    float distance;
    float expected;
  };
  // Logarithmic rolloff is minDistance / distance, with the distance held between 1 and 50: 10
  // gives 0.1 and 500 counts as 50, giving 0.02. Linear falls from 1 to 0 over the same span: (50
  // - 25.5) / 49 = 0.5. The blend mixes that result with full volume, so 0 at blend 0.5 becomes
  // 0.5.
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 1, 0.5F, 1},    {AudioRolloffMode::Logarithmic, 1, 10, 0.1F},
      {AudioRolloffMode::Logarithmic, 1, 500, 0.02F},  // no quieter past the far distance
      {AudioRolloffMode::Linear, 1, 25.5F, 0.5F},     {AudioRolloffMode::Linear, 1, 80, 0},
      {AudioRolloffMode::Linear, 0.5F, 80, 0.5F},     {AudioRolloffMode::Linear, 0, 80, 1},
  };
  source.minDistance = 1;
  source.maxDistance = 50;
  for (const Case& c : cases) {
    source.rolloffMode = c.mode;
    source.spatialBlend = c.blend;
    EXPECT_NEAR(source.Attenuation(c.distance), c.expected, 1e-5) << c.distance << " blend " << c.blend;
  }
  AudioListener::setVolume(0.5F);
  source.volume = 0.8F;
  AudioSource::Voice voice;
  voice.volumeScale = 0.5F;
  // Listener, source and voice volumes multiply: 0.5 * 0.8 * 0.5 = 0.2, with no loss at distance
  // 0.
  EXPECT_NEAR(source.Loudness(voice, 0), 0.2F, 1e-6);
  source.mute = true;
  EXPECT_EQ(source.Loudness(voice, 0), 0);
}

// Uses no fixture, because the fixture would bring an engine of its own.
TEST(AudioRun, EachEngineStartsWithFreshAudio) {
  {
    Engine first(EngineOptions{.persistentPrefs = false});
    AudioListener::setVolume(0.2F);
    AudioListener::setPause(true);
  }
  Engine second(EngineOptions{.persistentPrefs = false});
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(AudioSystem::current().events().empty());
}

}  // namespace
}  // namespace engine::testing
