#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Sound as the engine keeps it: float samples in [-1, 1], channels interleaved.
struct SampleBuffer {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace engine
