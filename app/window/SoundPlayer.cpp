#include "app/window/SoundPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "app/window/EngineOscillator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

// A live engine note: the game's thread sets the pitch, the mixer's thread
// reads it while it makes the samples.
struct SoundPlayer::LiveNote {
  std::atomic<double> pitch{1.0};
  // Used by RenderNote alone, on the mixer's thread, so it needs no lock.
  EngineOscillator oscillator;
  int sampleRate = ToneSynth::kSampleRate;
};

namespace {

constexpr int kSilenceFrames = 2048;

// The chunk points into the vector and copies nothing: the samples must outlive it and must not be
// resized. Moving the vector is fine, as its buffer stays where it is.
Mix_Chunk* MakeChunk(std::vector<std::int16_t>& samples) {
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                           static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

// Null means the source no longer lists this voice, which Update takes as the sound being over.
const engine::AudioSource::Voice* FindVoice(const engine::AudioSource& source, std::uint64_t id) {
  for (const auto& v : source.voices()) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

// Without a listener, or for a sound that is not spatial, the distance is 0, as if heard right at
// the listener.
float DistanceToListener(const engine::AudioSource& source) {
  const engine::AudioListener* listener = engine::AudioListener::active();
  if (listener == nullptr || source.spatialBlend <= 0) return 0;
  return (source.transform().position() - listener->transform().position()).magnitude();
}

float PanToListener(const engine::AudioSource& source) {
  const engine::AudioListener* listener = engine::AudioListener::active();
  if (listener == nullptr || source.spatialBlend <= 0) return 0;
  const engine::Transform& ear = listener->transform();
  return SoundPlayer::Pan(source.transform().position() - ear.position(), ear.right(), source.spatialBlend);
}

// Pans closer than this are not worth a new effect on the channel.
constexpr float kPanStep = 0.02F;

}  // namespace

SoundPlayer::SoundPlayer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("[Window] no sound: ") + SDL_GetError());
    return;
  }
  // The mixer converts to whatever the device wants, so the samples made
  // here are always 16-bit stereo at the rate asked for.
  if (Mix_OpenAudioDevice(ToneSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Warning(std::string("[Window] no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  silence_.samples.assign(2 * kSilenceFrames, 0);
  silence_.chunk = MakeChunk(silence_.samples);
  // Set last, so a failure at either step above leaves the player closed, with nothing for the
  // destructor to undo.
  open_ = true;
}

SoundPlayer::~SoundPlayer() {
  if (!open_) return;
  // Channels stop and effects go before voices_ is cleared, since an effect holds a bare pointer
  // to its note. The chunks are freed after that, when no channel plays them.
  Mix_HaltChannel(-1);
  for (int c = 0; c < kChannels; ++c) Mix_UnregisterAllEffects(c);
  voices_.clear();
  for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  Mix_FreeChunk(silence_.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::RenderNote(int /*channel*/, void* stream, int length, void* note) {
  auto* live = static_cast<LiveNote*>(note);
  // A stereo frame is 4 bytes, so 4096 bytes are 1024 frames. The pitch is read once per call and
  // holds for that whole stretch.
  const int frames = length / static_cast<int>(2 * sizeof(std::int16_t));
  live->oscillator.Render(static_cast<std::int16_t*>(stream), frames, live->sampleRate, live->pitch.load(), 1.0);
}

Mix_Chunk* SoundPlayer::ChunkFor(SoundKind kind, float seconds) {
  const float length = ToneSynth::LengthFor(seconds);
  // Lengths that round to the same millisecond share one chunk: 1.5 seconds is stored under 1500.
  // A chunk is rendered once and kept until the player is destroyed.
  const auto key = std::make_pair(kind, static_cast<int>(std::lround(length * 1000)));
  auto it = chunks_.find(key);
  if (it == chunks_.end()) {
    Chunk made{.samples = ToneSynth::Render(kind, length, sampleRate_)};
    made.chunk = MakeChunk(made.samples);
    it = chunks_.emplace(key, std::move(made)).first;
  }
  return it->second.chunk;
}

void SoundPlayer::OnEvent(const engine::AudioEvent& event) {
  if (!open_) return;
  switch (event.kind) {
    case engine::AudioEventKind::Play:
    case engine::AudioEventKind::OneShot:
      StartSound(event);
      break;
    case engine::AudioEventKind::Stop:
    case engine::AudioEventKind::End:
      Halt(event.voice);
      break;
    case engine::AudioEventKind::Pause:
    case engine::AudioEventKind::Resume:
      // The next Tick pauses or resumes the source's channels.
      break;
  }
}

void SoundPlayer::StartSound(const engine::AudioEvent& event) {
  if (event.source == nullptr) return;
  const engine::AudioSource& source = *event.source;
  const engine::AudioSource::Voice* record = FindVoice(source, event.voice);
  const engine::AudioClip* clip = record != nullptr ? record->clip.get() : source.clip.get();
  const float seconds = clip != nullptr ? clip->length() : ToneSynth::kDefaultSeconds;
  const bool loops = event.kind == engine::AudioEventKind::Play && source.loop;
  const SoundKind kind = ToneSynth::KindOf(event.clipName);

  Voice voice{.source = &source};
  if (kind == SoundKind::Engine && loops) {
    voice.note = std::make_unique<LiveNote>();
    voice.note->sampleRate = sampleRate_;
    voice.note->pitch = source.pitch;
    voice.channel = Mix_PlayChannel(-1, silence_.chunk, -1);
    if (voice.channel >= 0) {
      // A sound the mixer ended on its own may have left its panning here.
      Mix_UnregisterAllEffects(voice.channel);
      Mix_RegisterEffect(voice.channel, &SoundPlayer::RenderNote, nullptr, voice.note.get());
    }
  } else {
    voice.channel = Mix_PlayChannel(-1, ChunkFor(kind, seconds), loops ? -1 : 0);
    if (voice.channel >= 0) Mix_UnregisterAllEffects(voice.channel);
  }
  if (voice.channel < 0) return;  // every channel is busy: this sound is not heard
  // A sound the mixer finished on its own left its channel free; whatever
  // was recorded there is over.
  std::erase_if(voices_, [&voice](const auto& entry) { return entry.second.channel == voice.channel; });
  Mix_Volume(voice.channel, 0);  // until Tick gives it its loudness, in this same frame
  voices_.emplace(event.voice, std::move(voice));
}

void SoundPlayer::Halt(std::uint64_t id) {
  const auto it = voices_.find(id);
  // An unknown id is ignored: the sound may have found no free channel or be gone already.
  if (it == voices_.end()) return;
  // Removing the effect waits for the mixer to leave it, so the note can go.
  Mix_UnregisterAllEffects(it->second.channel);
  Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

float SoundPlayer::Pan(engine::Vector3 toSource, engine::Vector3 listenerRight, float spatialBlend) {
  // Only the ground plane counts: a curb below the ear is not heard from below.
  toSource.y = 0;
  listenerRight.y = 0;
  const float distance = toSource.magnitude();
  const float across = listenerRight.magnitude();
  if (distance <= 1e-4F || across <= 1e-4F) return 0;
  const float side = engine::Vector3::Dot(toSource, listenerRight) / (distance * across);
  return std::clamp(side, -1.0F, 1.0F) * engine::Clamp01(spatialBlend);
}

std::pair<Uint8, Uint8> SoundPlayer::Gains(float pan) {
  // Equal power: the two gains' squares add up to the same whatever the pan,
  // scaled so the centre plays both sides at full gain.
  const double angle = (static_cast<double>(std::clamp(pan, -1.0F, 1.0F)) + 1.0) * 0.25 * 3.14159265358979323846;
  const double norm = std::sqrt(2.0);
  const auto gain = [norm](double g) { return static_cast<Uint8>(std::lround(std::min(1.0, g * norm) * 255.0)); };
  return {gain(std::cos(angle)), gain(std::sin(angle))};
}

void SoundPlayer::Tick() {
  if (!open_) return;
  std::unordered_set<const engine::AudioSource*> live;
  for (const engine::AudioSource* s : engine::FindAllInScene<engine::AudioSource>(true)) live.insert(s);
  const bool listenerPaused = engine::AudioListener::pause();
  std::vector<std::uint64_t> gone;
  for (auto& [id, voice] : voices_) {
    const engine::AudioSource::Voice* record = live.contains(voice.source) ? FindVoice(*voice.source, id) : nullptr;
    if (record == nullptr) {
      gone.push_back(id);
      continue;
    }
    const engine::AudioSource& source = *voice.source;
    const float loudness = source.Loudness(*record, DistanceToListener(source));
    Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(loudness, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
    if (voice.note) voice.note->pitch = source.pitch;
    const float pan = PanToListener(source);
    if (std::fabs(pan - voice.pan) >= kPanStep || (pan == 0 && voice.pan != 0)) {
      voice.pan = pan;
      const auto [left, right] = Gains(pan);
      Mix_SetPanning(voice.channel, left, right);
    }
    const bool paused = source.isPaused() || (listenerPaused && !source.ignoreListenerPause);
    if (paused != voice.paused) {
      voice.paused = paused;
      if (paused) {
        Mix_Pause(voice.channel);
      } else {
        Mix_Resume(voice.channel);
      }
    }
  }
  for (std::uint64_t id : gone) Halt(id);
}
