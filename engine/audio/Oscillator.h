#pragma once

#include <cstdint>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// A band-limited oscillator of one waveform: square and saw have their steps smoothed (polyBLEP)
// so high notes do not alias; noise is white and comes from its own seeded generator, so a
// recipe always sounds the same.
class Oscillator {
 public:
  Oscillator(Waveform wave, std::uint32_t noiseSeed);

  // The next sample in [-1, 1] at `frequency` Hz for a stream of `sampleRate` samples/second.
  float Next(float frequency, float sampleRate);
  void ResetPhase() { phase_ = 0.0f; }

 private:
  float NextNoise();

  Waveform wave_;
  float phase_ = 0.0f;  // 0..1
  std::uint32_t noise_;
};

}  // namespace engine
