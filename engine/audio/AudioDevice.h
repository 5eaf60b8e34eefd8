#pragma once

#include <cstddef>
#include <span>

namespace engine {

// Where the mix goes. Each frame the audio module asks how many frames the device wants, mixes
// that many and submits them (44.1 kHz, interleaved stereo).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // `clockSeconds` is the run's clock at this frame (Time::RealTime()).
  virtual std::size_t FramesWanted(double clockSeconds) = 0;
  virtual void Submit(std::span<const float> frames) = 0;
  // False for a device that drops what it gets: the mixer then only moves its voices on, and
  // sounds are not made ahead of their first play.
  virtual bool IsHeard() const { return true; }
};

}  // namespace engine
