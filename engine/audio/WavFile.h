#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/audio/SampleBuffer.h"

namespace engine {

// Reads a RIFF/WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo (also in
// the extensible header). Throws std::runtime_error naming what is wrong.
SampleBuffer ReadWavFile(const std::filesystem::path& path);

// Writes 16-bit PCM WAV as the samples arrive; Close (or the destructor) fills in the sizes in
// the header.
class WavWriter {
 public:
  WavWriter(const std::filesystem::path& path, int sampleRate, int channels);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool IsOpen() const { return out_.is_open() && out_.good(); }
  // Interleaved samples; values outside [-1, 1] are clamped.
  void Write(std::span<const float> samples);
  void Close();
  std::uint64_t FramesWritten() const { return samplesWritten_ / static_cast<std::uint64_t>(channels_); }

 private:
  void WriteHeader();

  std::ofstream out_;
  int sampleRate_;
  int channels_;
  std::uint64_t samplesWritten_ = 0;
};

}  // namespace engine
