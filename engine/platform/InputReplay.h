#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/EngineModule.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Replays a recorded run's input (docs/input.md) in place of the devices: while the module exists
// it is Input's feed, and each frame hears what the same frame of the recorded run heard.
class InputReplay final : public EngineModule, public InputFeed {
 public:
  // Throws InputRecording::Error when the file cannot be read.
  explicit InputReplay(const std::filesystem::path& path);
  ~InputReplay() override;
  InputReplay(const InputReplay&) = delete;
  InputReplay& operator=(const InputReplay&) = delete;

  InputFrame TakeFrame(std::int64_t frame) override;
  float FrameTime(std::int64_t frame) const override;
  std::int64_t FrameCount() const override { return recording_.frameCount; }

 private:
  const InputRecording::Frame* Find(std::int64_t frame) const;
  void CheckScreen() const;

  InputRecording::Contents recording_;
  bool screenChecked_ = false;
};

}  // namespace engine
