#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Close enough to 1 to snap to it, so quiet sound after a loud passage passes bit for bit.
constexpr float kFullGain = 0.9999f;

}  // namespace

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : recovery_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::Process(std::span<float> frames) {
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
    const float peak = std::max(std::fabs(frames[i]), std::fabs(frames[i + 1]));
    gain_ = gain_ > kFullGain ? 1.0f : 1.0f - (1.0f - gain_) * recovery_;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    if (gain_ < 1.0f) ++limitedFrames_;
    frames[i] *= gain_;
    frames[i + 1] *= gain_;
  }
}

}  // namespace engine
