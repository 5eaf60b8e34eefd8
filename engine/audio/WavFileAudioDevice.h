#pragma once

#include <filesystem>

#include "engine/audio/ClockedAudioDevice.h"
#include "engine/audio/WavFile.h"

namespace engine {

// --audio-out: the mix of the run goes into a WAV file (16-bit stereo, 44.1 kHz), paced by the
// run's clock, so a headless run of N frames writes exactly N/60 seconds.
class WavFileAudioDevice final : public ClockedAudioDevice {
 public:
  explicit WavFileAudioDevice(const std::filesystem::path& path);

  bool IsOpen() const { return writer_.IsOpen(); }

 protected:
  void Consume(std::span<const float> frames) override { writer_.Write(frames); }

 private:
  WavWriter writer_;
};

}  // namespace engine
