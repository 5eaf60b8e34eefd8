#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Ref.h"

namespace engine {

// Names one voice of the mixer; reads as gone once the voice has ended or been stopped.
struct VoiceHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no voice
};

// How a voice sounds; changes apply from the next block on, with the gain ramped so nothing clicks.
struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;  // playback speed: 2 plays twice as fast, an octave higher
  bool loop = false;
  bool mute = false;  // a muted voice goes on playing silently
  Ref<AudioMixerGroup> group;
};

// The software mixer: voices read their sounds at any sample rate and pitch (linear
// interpolation), are scaled by their volume and their group's, summed into 44.1 kHz stereo and
// passed through the limiter. Voices of one sound that start in the same block (a chain of barrels
// going up in one frame) share a gain of 1/sqrt(n) each: n copies sound as loud as n unrelated
// sounds, not n times one. Runs on the main thread; the device side only sees finished blocks.
// A voice's samples are read only when it is mixed: `Advance` moves voices on without them.
class SoftwareMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr float kMaximumPitch = 8.0f;

  SoftwareMixer();

  VoiceHandle Play(std::shared_ptr<const SoundData> sound, const VoiceSettings& settings);
  void Configure(VoiceHandle voice, const VoiceSettings& settings);
  // Ends the voice at once for its handle; it fades out over the next few milliseconds.
  void Stop(VoiceHandle voice);
  void SetPaused(VoiceHandle voice, bool paused);
  // Playing or paused.
  bool IsActive(VoiceHandle voice) const;
  bool IsPaused(VoiceHandle voice) const;
  // Seconds into the sound (0 for a voice that is gone).
  double Position(VoiceHandle voice) const;
  void SetPosition(VoiceHandle voice, double seconds);
  // Voices still sounding, fading ones included.
  std::size_t SoundingVoices() const;

  // Overwrites `frames` (interleaved stereo) with the next block of the mix.
  void Mix(std::span<float> frames);
  // What the mix has been like so far: the frames mixed, the frames the limiter turned down, and
  // the loudest sample of the sum before the limiter (above Limiter::kCeiling: it acted). All 0
  // for sound that was only moved on (`Advance`).
  std::uint64_t MixedFrames() const { return mixedFrames_; }
  std::uint64_t LimitedFrames() const { return limiter_.LimitedFrames(); }
  float Peak() const { return peak_; }

  // Moves every voice on by `frames` as a mix of that many would (positions, ends, fades), without
  // reading a sample: for sound that nobody hears.
  void Advance(std::size_t frames);

 private:
  enum class State { Free, Playing, Paused, FadingOut };
  struct Voice {
    std::shared_ptr<const SoundData> sound;
    VoiceSettings settings;
    double position = 0.0;  // in frames of the sound
    float gain = 0.0f;      // the gain the last block ended with
    float share = 1.0f;     // 1/sqrt(n) of n voices of the same sound started in the same block
    bool fresh = false;     // started since the last block
    std::uint32_t generation = 1;
    State state = State::Free;
  };

  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  // Gives the voices started since the last block their share (see the class), once.
  void ShareStarts();
  static float Gain(const Voice& voice);
  // Adds the voice's next `frames` into `out` (empty: moves it on silently).
  void Render(Voice& voice, std::size_t frames, std::span<float> out);
  void Release(std::uint32_t slot);

  std::vector<Voice> voices_;
  std::vector<std::uint32_t> freeSlots_;
  Limiter limiter_;
  std::uint64_t mixedFrames_ = 0;
  float peak_ = 0.0f;
};

}  // namespace engine
