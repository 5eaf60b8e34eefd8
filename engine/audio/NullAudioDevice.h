#pragma once

#include "engine/audio/ClockedAudioDevice.h"

namespace engine {

// Headless runs without --audio-out: the mix is made (so sources behave the same) and dropped.
class NullAudioDevice final : public ClockedAudioDevice {
 protected:
  void Consume(std::span<const float> /*frames*/) override {}
};

}  // namespace engine
