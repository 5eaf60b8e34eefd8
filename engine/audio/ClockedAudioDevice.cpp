/*
 * Paces a device by comparing the clock with the total of frames received, which Submit raises
 * before handing the block to Consume.
 */
#include "engine/audio/ClockedAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoftwareMixer.h"

namespace engine {

std::size_t ClockedAudioDevice::FramesWanted(double clockSeconds) {
  const auto due = static_cast<std::uint64_t>(std::llround(std::max(clockSeconds, 0.0) * SoftwareMixer::kSampleRate));
  // At 0.5 s 22050 frames are due; with 22000 received, 50 are wanted. A device already ahead gets
  // 0.
  return due > received_ ? static_cast<std::size_t>(due - received_) : 0;
}

void ClockedAudioDevice::Submit(std::span<const float> frames) {
  received_ += frames.size() / SoftwareMixer::kChannels;
  Consume(frames);
}

}  // namespace engine
