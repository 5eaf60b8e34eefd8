#pragma once

#include <cstdint>

#include "engine/platform/InputFrame.h"

namespace engine {

// Gives each frame its input in place of the devices (a replay of a recorded run). While a feed is
// set, Input drops what the event pump, the built-in player or a test queue, and the feed alone
// decides what every frame hears.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // The input of frame `frame` (the first frame is 1); called once per frame, in order.
  virtual InputFrame TakeFrame(std::int64_t frame) = 0;
  // How long frame `frame` lasted when it was recorded.
  virtual float FrameTime(std::int64_t frame) const = 0;
  // How many frames the recorded run had.
  virtual std::int64_t FrameCount() const = 0;
};

}  // namespace engine
