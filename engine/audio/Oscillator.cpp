/*
 * Produces one sample per call by reading the waveform at the current phase, then moving the phase
 * on by frequency / sampleRate. Noise leaves the phase alone and ignores the frequency.
 */
#include "engine/audio/Oscillator.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Smooths a unit step at phase 0 over one sample on each side (polynomial band-limited step).
float PolyBlep(float phase, float increment) {
  // The correction is -1 at phase 0 and nears 1 just before phase 1, so a jump from -1 to 1 meets
  // at 0 from both sides.
  if (phase < increment) {
    const float t = phase / increment;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - increment) {
    const float t = (phase - 1.0f) / increment;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

// A seed of 0 would keep the generator at 0 forever, as shifts and xors of 0 stay 0.
Oscillator::Oscillator(Waveform wave, std::uint32_t noiseSeed) : wave_(wave), noise_(noiseSeed != 0 ? noiseSeed : 1u) {}

float Oscillator::NextNoise() {
  // xorshift32: tiny, fast and the same on every platform.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float frequency, float sampleRate) {
  if (wave_ == Waveform::Noise) return NextNoise();
  // With at most half a cycle per sample, one subtraction below brings the phase back under 1.
  const float increment = std::fmin(frequency / sampleRate, 0.5f);
  float value = 0.0f;
  switch (wave_) {
    case Waveform::Sine:
      value = std::sin(2.0f * kPi * phase_);
      break;
    case Waveform::Square:
      // The wave rises at phase 0 and falls at 0.5, hence a second correction, half a cycle away
      // and negated.
      value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, increment) -
              PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), increment);
      break;
    case Waveform::Saw:
      value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, increment);
      break;
    case Waveform::Triangle:
      value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
      break;
    case Waveform::Noise:
      break;
  }
  phase_ += increment;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return value;
}

}  // namespace engine
