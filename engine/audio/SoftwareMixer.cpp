/*
 * Mixes playing sounds into one interleaved stereo block. Play puts a sound into a voice slot and
 * returns a handle of slot and generation; the other calls resolve it through Find, and a stale
 * handle has no effect. Mix renders the playing and fading voices and limits their sum, while
 * Advance moves the same voices on without output. New settings are heard from the next block on,
 * where Render ramps the gain and releases voices that have ended.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gain changes (volume, mute, stop) are spread over this many frames (5.8 ms) to avoid clicks.
constexpr std::size_t kRampFrames = 256;

// A linear gain change over the first `frames` frames of a block. The last of them returns the
// target itself, so no rounding error is left: from 0 to 1 over 256 frames, Advance(255) gives
// exactly 1.
struct Ramp {
  float gain;
  float target;
  float step;
  std::size_t frames;

  float Advance(std::size_t frame) const {
    return frame + 1 < frames ? gain + step * static_cast<float>(frame + 1) : target;
  }
};

// Adds the voice into `out`; returns false when a sound that does not loop ran out.
template <int Channels>
bool RenderFrames(const SampleBuffer& sound, double& position, double step, bool loop, const Ramp& ramp,
                  std::span<float> out) {
  const float* data = sound.samples.data();
  const std::size_t count = sound.Frames();
  const auto length = static_cast<double>(count);
  const std::size_t frames = out.size() / 2;
  float gain = ramp.gain;
  for (std::size_t i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!loop) return false;
      // Keeps the overshoot, so a loop does not drift: 1000.5 in a sound of 1000 frames goes on at
      // 0.5.
      position = std::fmod(position, length);
    }
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    // The second frame to interpolate with: a loop blends its last frame into its first, other
    // sounds repeat the last rather than read past the end.
    const std::size_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
    for (int channel = 0; channel < Channels; ++channel) {
      const float a = data[index * Channels + channel];
      const float value = (a + (data[next * Channels + channel] - a) * fraction) * gain;
      if constexpr (Channels == 1) {
        out[2 * i] += value;
        out[2 * i + 1] += value;
      } else {
        out[2 * i + channel] += value;
      }
    }
    position += step;
    gain = ramp.Advance(i);
  }
  // A sound that ends exactly with the block is reported now, not one block later.
  if (position < length) return true;
  position = std::fmod(position, length);
  return loop;
}

// A silent voice only moves on.
bool Skip(double& position, double step, bool loop, std::size_t frames, double length) {
  position += step * static_cast<double>(frames);
  if (position < length) return true;
  if (!loop) return false;
  position = std::fmod(position, length);
  return true;
}

}  // namespace

SoftwareMixer::SoftwareMixer() : limiter_(kSampleRate) {}

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceHandle voice) {
  if (voice.generation == 0 || voice.slot >= voices_.size()) return nullptr;
  Voice& found = voices_[voice.slot];
  // A voice fading out counts as gone: it still sounds, but its handle can no longer pause, move
  // or reconfigure it.
  return found.generation == voice.generation && found.state != State::Free && found.state != State::FadingOut
             ? &found
             : nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceHandle voice) const {
  return const_cast<SoftwareMixer*>(this)->Find(voice);
}

VoiceHandle SoftwareMixer::Play(std::shared_ptr<const SoundData> sound, const VoiceSettings& settings) {
  if (sound == nullptr || sound->Frames() == 0) return {};
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(voices_.size());
    voices_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Voice& voice = voices_[slot];
  voice.sound = std::move(sound);
  voice.settings = settings;
  voice.position = 0.0;
  voice.state = State::Playing;
  voice.share = 1.0f;
  // Marks the voice for ShareStarts in the next Mix or Advance.
  voice.fresh = true;
  // A voice starts at its full gain: the sound's own attack shapes its start.
  voice.gain = settings.mute ? 0.0f : Gain(voice);
  return {slot, voice.generation};
}

void SoftwareMixer::Configure(VoiceHandle voice, const VoiceSettings& settings) {
  if (Voice* found = Find(voice)) found->settings = settings;
}

void SoftwareMixer::Stop(VoiceHandle voice) {
  if (Voice* found = Find(voice)) {
    // A paused voice is not rendered and so could not fade; it is freed at once.
    found->state = found->state == State::Paused ? State::Free : State::FadingOut;
    if (found->state == State::Free) Release(voice.slot);
  }
}

void SoftwareMixer::SetPaused(VoiceHandle voice, bool paused) {
  if (Voice* found = Find(voice)) found->state = paused ? State::Paused : State::Playing;
}

bool SoftwareMixer::IsActive(VoiceHandle voice) const { return Find(voice) != nullptr; }

bool SoftwareMixer::IsPaused(VoiceHandle voice) const {
  const Voice* found = Find(voice);
  return found != nullptr && found->state == State::Paused;
}

double SoftwareMixer::Position(VoiceHandle voice) const {
  const Voice* found = Find(voice);
  return found != nullptr ? found->position / found->sound->SampleRate() : 0.0;
}

void SoftwareMixer::SetPosition(VoiceHandle voice, double seconds) {
  if (Voice* found = Find(voice)) {
    // The end itself is allowed: from there a loop wraps to 0 and other sounds finish at the next
    // render.
    found->position =
        std::clamp(seconds * found->sound->SampleRate(), 0.0, static_cast<double>(found->sound->Frames()));
  }
}

std::size_t SoftwareMixer::SoundingVoices() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
    return voice.state == State::Playing || voice.state == State::FadingOut;
  }));
}

void SoftwareMixer::Release(std::uint32_t slot) {
  Voice& voice = voices_[slot];
  voice.state = State::Free;
  voice.sound.reset();
  voice.settings.group.Reset();
  // The new generation makes old handles to this slot fail in Find. It skips 0, which marks an
  // empty handle.
  if (++voice.generation == 0) voice.generation = 1;
  freeSlots_.push_back(slot);
}

float SoftwareMixer::Gain(const Voice& voice) {
  const VoiceSettings& settings = voice.settings;
  return settings.volume * (settings.group ? settings.group->EffectiveVolume() : 1.0f) * voice.share;
}

// Voices of one sound started since the last block share their loudness: four together get
// 1/sqrt(4) = 0.5 each. Play set the gain for a share of 1, so it is scaled too, or the voice
// would start too loud and ramp down. The marks are cleared in a separate loop because each count
// needs them all.
void SoftwareMixer::ShareStarts() {
  for (Voice& voice : voices_) {
    if (!voice.fresh || voice.state == State::Free) continue;
    int together = 0;
    for (const Voice& other : voices_) {
      together += other.fresh && other.state != State::Free && other.sound == voice.sound ? 1 : 0;
    }
    voice.share = 1.0f / std::sqrt(static_cast<float>(together));
    voice.gain *= voice.share;
  }
  for (Voice& voice : voices_) voice.fresh = false;
}

void SoftwareMixer::Render(Voice& voice, std::size_t frames, std::span<float> out) {
  const VoiceSettings& settings = voice.settings;
  const bool silenced = settings.mute || voice.state == State::FadingOut;
  const float target = silenced ? 0.0f : Gain(voice);
  // Source frames per output frame: with a mixer at 44100 Hz, a 22050 Hz sound at pitch 2 gives
  // 0.5 * 2 = 1.
  const double step =
      static_cast<double>(voice.sound->SampleRate()) / kSampleRate * std::clamp(settings.pitch, 0.0f, kMaximumPitch);
  bool goesOn = true;
  // Without output, or silent and staying so, only the position moves. A voice just muted still
  // has its old gain and is rendered once more to ramp down.
  if (out.empty() || (voice.gain == 0.0f && target == 0.0f)) {
    goesOn = Skip(voice.position, step, settings.loop, frames, static_cast<double>(voice.sound->Frames()));
  } else {
    const SampleBuffer& samples = *voice.sound->Samples();
    // A short block shortens the ramp, since the gain must reach the target by the block's end,
    // when a fading voice is released.
    const std::size_t rampFrames = std::min(frames, kRampFrames);
    const Ramp ramp{voice.gain, target,
                    (target - voice.gain) / static_cast<float>(std::max<std::size_t>(rampFrames, 1)), rampFrames};
    goesOn = samples.channels == 1 ? RenderFrames<1>(samples, voice.position, step, settings.loop, ramp, out)
                                   : RenderFrames<2>(samples, voice.position, step, settings.loop, ramp, out);
  }
  voice.gain = target;
  if (!goesOn || voice.state == State::FadingOut) Release(static_cast<std::uint32_t>(&voice - voices_.data()));
}

void SoftwareMixer::Mix(std::span<float> frames) {
  std::fill(frames.begin(), frames.end(), 0.0f);
  if (frames.size() < 2) return;
  ShareStarts();
  for (Voice& voice : voices_) {
    if (voice.state == State::Playing || voice.state == State::FadingOut) Render(voice, frames.size() / 2, frames);
  }
  // Measured before the limiter, so it shows the level of the raw sum.
  for (const float sample : frames) peak_ = std::max(peak_, std::fabs(sample));
  mixedFrames_ += frames.size() / 2;
  limiter_.Process(frames);
}

// Voices also end and are released here, but peak_, mixedFrames_ and the limiter stay as they are.
void SoftwareMixer::Advance(std::size_t frames) {
  if (frames == 0) return;
  ShareStarts();
  for (Voice& voice : voices_) {
    if (voice.state == State::Playing || voice.state == State::FadingOut) Render(voice, frames, {});
  }
}

}  // namespace engine
