#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// The engine's sound: the software mixer and the device it feeds. At the end of every frame,
// after all game code of the frame has run, it mixes what the device wants (headless: exactly the
// frame's 1/60 s) and hands it over. One exists per world; audio sources find it through Current().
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

  void EndFrame() override;

 private:
  SoftwareMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<float> block_;
};

}  // namespace engine
