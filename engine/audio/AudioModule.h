#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/SoundPrefetcher.h"
#include "engine/core/EngineModule.h"

namespace engine {

// The engine's sound: the software mixer and the device it feeds. At the end of every frame,
// after all game code of the frame has run, it mixes what the device wants (headless: exactly the
// frame's 1/60 s) and hands it over; for a device that is not heard it only moves the voices on.
// One exists per world; audio sources find it through Current().
class AudioModule final : public EngineModule {
 public:
  explicit AudioModule(std::unique_ptr<AudioDevice> device);
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  // With a window: the sound card (no sound if it cannot be opened). Headless: nothing is played.
  // `audioOut`, in either case: a WAV file instead.
  static std::unique_ptr<AudioDevice> OpenDevice(bool headless, const std::optional<std::filesystem::path>& audioOut);
  static AudioModule* Current();

  SoftwareMixer& Mixer() { return mixer_; }
  AudioDevice& Device() { return *device_; }
  void SetDevice(std::unique_ptr<AudioDevice> device);
  // A clip's sound as it loads: made ahead on the prefetch thread when the device is heard.
  void Prefetch(const std::shared_ptr<const SoundData>& sound);

  void EndFrame() override;

 private:
  SoftwareMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<float> block_;
  SoundPrefetcher prefetcher_;
};

}  // namespace engine
