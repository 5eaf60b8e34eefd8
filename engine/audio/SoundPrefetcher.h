#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/audio/SoundData.h"

namespace engine {

// Makes sounds ahead of their first play, on one thread of its own, in the order they were queued
// (the data's load order), so that they are ready before the game plays them. A sound wanted
// before its turn is made by whoever wants it (SoundData::Samples); the thread then skips it.
// The thread starts with the first sound queued; when the prefetcher goes, the thread stops
// between two notes of the sound it is making and leaves the rest unmade.
class SoundPrefetcher {
 public:
  SoundPrefetcher() = default;
  SoundPrefetcher(const SoundPrefetcher&) = delete;
  SoundPrefetcher& operator=(const SoundPrefetcher&) = delete;

  void Queue(const std::shared_ptr<const SoundData>& sound);

 private:
  void Run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::weak_ptr<const SoundData>> queue_;
  std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace engine
