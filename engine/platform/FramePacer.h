#pragma once

#include <chrono>

namespace engine {

class Window;

// Keeps a windowed run at the target frame rate: the display's vsync when its refresh rate is
// the target (or when there is no target), otherwise a sleep until the next frame is due.
class FramePacer {
 public:
  explicit FramePacer(Window& window) : window_(window) {}

  // Called once per frame after it was presented; `framesPerSecond` ≤ 0 means no limit beyond
  // the display's.
  void EndFrame(int framesPerSecond);
  // After a pause: the next frame is due now, not at the backlog of missed ones.
  void Restart();

 private:
  using Clock = std::chrono::steady_clock;

  void ChooseVsync(int framesPerSecond);

  Window& window_;
  int chosenFor_ = -1;
  bool vsync_ = false;
  Clock::time_point due_ = Clock::now();
};

}  // namespace engine
