/*
 * Sets up the WAV writer with the software mixer's sample rate and channel count.
 */
#include "engine/audio/WavFileAudioDevice.h"

#include "engine/audio/SoftwareMixer.h"

namespace engine {

WavFileAudioDevice::WavFileAudioDevice(const std::filesystem::path& path)
    : writer_(path, SoftwareMixer::kSampleRate, SoftwareMixer::kChannels) {}

}  // namespace engine
