#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/platform/Window.h"

namespace engine {

void FramePacer::ChooseVsync(int framesPerSecond) {
  if (framesPerSecond == chosenFor_) return;
  chosenFor_ = framesPerSecond;
  const bool wanted = framesPerSecond <= 0 || window_.DisplayRefreshRate() == framesPerSecond;
  vsync_ = window_.SetVsync(wanted);
}

void FramePacer::EndFrame(int framesPerSecond) {
  ChooseVsync(framesPerSecond);
  if (vsync_ || framesPerSecond <= 0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  due_ += period;
  const Clock::time_point now = Clock::now();
  // A frame that ran late starts a new schedule instead of rushing to catch up.
  if (due_ < now - period) due_ = now;
  std::this_thread::sleep_until(due_);
}

void FramePacer::Restart() { due_ = Clock::now(); }

}  // namespace engine
