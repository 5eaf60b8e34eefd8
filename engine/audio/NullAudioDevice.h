#pragma once

#include "engine/audio/ClockedAudioDevice.h"

namespace engine {

// Headless runs without --audio-out: nothing is heard. It takes silence at the clock's pace while
// the mixer moves its voices on as if mixing, so sources behave the same.
class NullAudioDevice final : public ClockedAudioDevice {
 public:
  bool IsHeard() const override { return false; }

 protected:
  void Consume(std::span<const float> /*frames*/) override {}
};

}  // namespace engine
