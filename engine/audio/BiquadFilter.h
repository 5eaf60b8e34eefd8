#pragma once

namespace engine {

// A second-order (12 dB/octave) low- or high-pass filter with a Butterworth response: no
// resonant peak. The cutoff may change between samples (filter sweeps).
class BiquadFilter {
 public:
  enum class Kind { LowPass, HighPass };

  BiquadFilter(Kind kind, float sampleRate) : kind_(kind), sampleRate_(sampleRate) {}

  void SetCutoff(float hertz);
  float Process(float input);

 private:
  Kind kind_;
  float sampleRate_;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace engine
