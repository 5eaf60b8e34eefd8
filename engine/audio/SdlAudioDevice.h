#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRingBuffer.h"

namespace engine {

// The sound card, through SDL. The main thread keeps a ring buffer filled a little ahead of
// what the device has played (kLeadFrames); SDL's audio thread empties it from its callback and
// plays silence when it runs dry (a hitch of the main loop), never waiting for the main thread.
class SdlAudioDevice final : public AudioDevice {
 public:
  // About 46 ms: enough to ride over a slow frame, little enough that shots sound on time.
  static constexpr std::size_t kLeadFrames = 2048;

  // Opens the default output device; nullptr (with a warning in the log) when there is none.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;

  std::size_t FramesWanted(double clockSeconds) override;
  void Submit(std::span<const float> frames) override;
  // Callbacks that found the buffer short (for diagnostics).
  std::uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  SdlAudioDevice();
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  AudioRingBuffer buffer_;
  std::uint32_t device_ = 0;
  std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace engine
