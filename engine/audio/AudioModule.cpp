/*
 * Registers the one current audio module and feeds its device at the end of each frame. A null
 * device is replaced by a NullAudioDevice, so the other methods use the device unchecked.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavFileAudioDevice.h"
#include "engine/core/LogSink.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioModule* gCurrent = nullptr;

}  // namespace

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // Throwing before `gCurrent` is set leaves the existing module registered.
  if (gCurrent != nullptr) throw std::logic_error("only one audio module may exist at a time");
  if (device_ == nullptr) device_ = std::make_unique<NullAudioDevice>();
  gCurrent = this;
}

AudioModule::~AudioModule() { gCurrent = nullptr; }

std::unique_ptr<AudioDevice> AudioModule::OpenDevice(bool headless,
                                                     const std::optional<std::filesystem::path>& audioOut) {
  if (audioOut) {
    auto file = std::make_unique<WavFileAudioDevice>(*audioOut);
    // A file that cannot be opened means silence, even with a window; the sound card is not tried
    // instead.
    if (file->IsOpen()) return file;
    LogSink::Error("The sound cannot be written to " + audioOut->string());
    return std::make_unique<NullAudioDevice>();
  }
  if (!headless) {
    if (std::unique_ptr<SdlAudioDevice> card = SdlAudioDevice::Open()) return card;
  }
  return std::make_unique<NullAudioDevice>();
}

AudioModule* AudioModule::Current() { return gCurrent; }

void AudioModule::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device != nullptr ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioModule::Prefetch(const std::shared_ptr<const SoundData>& sound) {
  if (device_->IsHeard()) prefetcher_.Queue(sound);
}

void AudioModule::EndFrame() {
  const std::size_t frames = device_->FramesWanted(Time::RealTime());
  if (frames == 0) return;
  // One float per channel: 735 stereo frames, 1/60 s at 44.1 kHz, take 1470.
  block_.resize(frames * SoftwareMixer::kChannels);
  if (device_->IsHeard()) {
    mixer_.Mix(block_);
  } else {
    // Voices keep their timing without being mixed. The block is reused between frames, so it is
    // cleared before the device gets it.
    mixer_.Advance(frames);
    std::fill(block_.begin(), block_.end(), 0.0f);
  }
  device_->Submit(block_);
}

}  // namespace engine
