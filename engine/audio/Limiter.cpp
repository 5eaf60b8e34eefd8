#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Close enough to full gain to snap to it, so quiet sound after a loud passage passes bit for bit.
constexpr float kSnapReduction = 1e-4f;

}  // namespace

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : recovery_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::Process(std::span<float> frames) {
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
    const float peak = std::max(std::fabs(frames[i]), std::fabs(frames[i + 1]));
    reduction_ = reduction_ < kSnapReduction ? 0.0f : reduction_ * recovery_;
    if (peak * (1.0f - reduction_) > kCeiling) reduction_ = 1.0f - kCeiling / peak;
    if (reduction_ == 0.0f) continue;
    ++limitedFrames_;
    const float gain = 1.0f - reduction_;
    frames[i] *= gain;
    frames[i + 1] *= gain;
  }
}

}  // namespace engine
