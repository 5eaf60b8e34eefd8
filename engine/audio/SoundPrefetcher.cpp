#include "engine/audio/SoundPrefetcher.h"

#include <exception>

namespace engine {

void SoundPrefetcher::Queue(const std::shared_ptr<const SoundData>& sound) {
  if (sound == nullptr || sound->IsReady()) return;
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(sound);
  }
  if (!thread_.joinable()) {
    thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
  } else {
    wake_.notify_one();
  }
}

void SoundPrefetcher::Run(const std::stop_token& stop) {
  while (true) {
    std::shared_ptr<const SoundData> sound;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); }) || stop.stop_requested()) return;
      sound = queue_.front().lock();  // empty when its clip is gone
      queue_.pop_front();
    }
    if (sound == nullptr) continue;
    try {
      sound->MakeAhead(stop);
    } catch (const std::exception&) {
      // Left unmade: the main thread makes it when it is played and reports what goes wrong.
    }
  }
}

}  // namespace engine
