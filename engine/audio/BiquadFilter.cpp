/*
 * Filters a sample stream recursively: SetCutoff computes five coefficients, Process applies them
 * to the current input and the last two inputs and outputs. Until SetCutoff is called, the input
 * passes unchanged.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

void BiquadFilter::SetCutoff(float hertz) {
  // Coefficients after R. Bristow-Johnson's cookbook, Q = 1/sqrt(2).
  const float cutoff = std::clamp(hertz, 10.0f, sampleRate_ * 0.49f);
  const float omega = 2.0f * kPi * cutoff / sampleRate_;
  const float alpha = std::sin(omega) / (2.0f * 0.70710678f);
  const float cosine = std::cos(omega);
  const float a0 = 1.0f + alpha;
  // With this sign a constant input keeps gain 1 in a low-pass and dies away to 0 in a high-pass.
  const float sign = kind_ == Kind::LowPass ? 1.0f : -1.0f;
  const float edge = (1.0f - sign * cosine) / 2.0f;
  b0_ = edge / a0;
  b1_ = sign * 2.0f * edge / a0;
  b2_ = edge / a0;
  a1_ = -2.0f * cosine / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float input) {
  const float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = output;
  return output;
}

}  // namespace engine
