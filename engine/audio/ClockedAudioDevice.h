#pragma once

#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device that takes sound at exactly the pace of the run's clock: after a frame at clock t it
// has received round(t × 44100) frames in all (735 per 1/60 s headless frame).
class ClockedAudioDevice : public AudioDevice {
 public:
  std::size_t FramesWanted(double clockSeconds) override;
  void Submit(std::span<const float> frames) override;

  std::uint64_t FramesReceived() const { return received_; }

 protected:
  virtual void Consume(std::span<const float> frames) = 0;

 private:
  std::uint64_t received_ = 0;
};

}  // namespace engine
