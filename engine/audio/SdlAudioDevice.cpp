/*
 * Feeds the sound card from a ring buffer shared by two threads. FramesWanted tells the main
 * thread how much is missing from the lead, Submit queues the frames, and Callback drains them on
 * SDL's audio thread. A device returned by Open holds both the open SDL device and SDL's audio
 * subsystem until it is destroyed.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/SoftwareMixer.h"
#include "engine/core/LogSink.h"

namespace engine {
namespace {

constexpr std::size_t kChannels = SoftwareMixer::kChannels;
// The device pulls blocks of this many frames (11.6 ms).
constexpr Uint16 kDeviceBlockFrames = 512;

}  // namespace

SdlAudioDevice::SdlAudioDevice() : buffer_(4 * kLeadFrames * kChannels) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSink::Warning(std::string("No sound: SDL's audio cannot start: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec wanted{};
  wanted.freq = SoftwareMixer::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = static_cast<Uint8>(kChannels);
  wanted.samples = kDeviceBlockFrames;
  wanted.callback = &SdlAudioDevice::Callback;
  // The callback keeps this raw pointer. The object is on the heap, so its address stays the same
  // when the unique_ptr is moved.
  wanted.userdata = device.get();
  // SDL converts to whatever the hardware takes; the callback always sees this format.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device->device_ == 0) {
    LogSink::Warning(std::string("No sound: the audio device cannot be opened: ") + SDL_GetError());
    // device_ is still 0, so the destructor does nothing and the subsystem has to be given back
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused. Until the first Submit the callback plays silence.
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ == 0) return;
  // Closing ends the callbacks before buffer_, which they read, is destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioDevice::FramesWanted(double /*clockSeconds*/) {
  const std::size_t buffered = buffer_.Available() / kChannels;
  // With 1500 frames buffered this asks for 548.
  return buffered < kLeadFrames ? kLeadFrames - buffered : 0;
}

void SdlAudioDevice::Submit(std::span<const float> frames) { buffer_.Write(frames); }

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  const std::size_t read = device.buffer_.Read(out);
  if (read < out.size()) {
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(read), out.end(), 0.0f);
    device.underruns_.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace engine
