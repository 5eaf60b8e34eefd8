#pragma once

#include <cstdint>
#include <span>

namespace engine {

// Keeps the mix below a ceiling however many voices sound: when a frame would go above it, the
// gain drops at once to what keeps it at the ceiling, then recovers smoothly (exponentially,
// over `releaseSeconds`). Quiet passages pass untouched.
class Limiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS

  Limiter(int sampleRate, float releaseSeconds = 0.08f);

  // Interleaved stereo, in place.
  void Process(std::span<float> frames);
  float Gain() const { return 1.0f - reduction_; }
  // Frames processed with a gain below 1, from the drop until the gain is back: how often the
  // mix was too loud (a well mixed game keeps this rare).
  std::uint64_t LimitedFrames() const { return limitedFrames_; }

 private:
  float recovery_;  // how much of the distance to full gain remains after one frame
  // The distance of the gain from 1, kept as itself: near 1 a float gain cannot take steps as small
  // as the recovery's and would stall just below full gain for good.
  float reduction_ = 0.0f;
  std::uint64_t limitedFrames_ = 0;
};

}  // namespace engine
