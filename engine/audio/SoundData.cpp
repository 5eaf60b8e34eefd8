/*
 * Makes a sound's samples when they are first wanted and hands them to the threads that ask. A
 * caller claims the making under the mutex, runs the maker with the mutex free, then stores the
 * result and ends the claim under the mutex again. The samples are stored before the ready flag is
 * set, so a reader that sees the flag takes no lock.
 */
#include "engine/audio/SoundData.h"

#include <stdexcept>
#include <utility>

namespace engine {

// The format and length are declared before `samples_`, so they are read from `samples` before it
// is moved away.
SoundData::SoundData(SampleBuffer samples)
    : sampleRate_(samples.sampleRate),
      channels_(samples.channels),
      frames_(samples.Frames()),
      ready_(true),
      samples_(std::make_shared<const SampleBuffer>(std::move(samples))) {}

SoundData::SoundData(int sampleRate, int channels, std::size_t frames, Maker make)
    : sampleRate_(sampleRate), channels_(channels), frames_(frames), make_(std::move(make)) {}

const std::shared_ptr<const SampleBuffer>& SoundData::Samples() const {
  if (IsReady()) return samples_;
  std::unique_lock lock(mutex_);
  if (Claim(lock, true)) {
    lock.unlock();
    Make(std::stop_token{});
  }
  return samples_;
}

void SoundData::MakeAhead(const std::stop_token& stop) const {
  if (IsReady()) return;
  std::unique_lock lock(mutex_);
  if (!Claim(lock, false)) return;
  lock.unlock();
  Make(stop);
}

bool SoundData::Claim(std::unique_lock<std::mutex>& lock, bool wait) const {
  // One that gave up leaves the making to the next caller, who takes it over.
  if (wait) made_.wait(lock, [this] { return !making_; });
  if (making_ || IsReady()) return false;
  making_ = true;
  return true;
}

void SoundData::Make(const std::stop_token& stop) const {
  std::optional<SampleBuffer> made;
  try {
    made = make_(stop);
  } catch (...) {
    // The claim has to end on failure too, or a thread waiting in Claim would never wake.
    Release(nullptr);
    throw;
  }
  if (made && (made->sampleRate != sampleRate_ || made->channels != channels_ || made->Frames() != frames_)) {
    Release(nullptr);
    throw std::logic_error("a sound was made in another format or length than it announced");
  }
  Release(made ? std::make_shared<const SampleBuffer>(std::move(*made)) : nullptr);
}

void SoundData::Release(std::shared_ptr<const SampleBuffer> made) const {
  const std::lock_guard lock(mutex_);
  if (made) {
    samples_ = std::move(made);
    ready_.store(true, std::memory_order_release);
  }
  making_ = false;
  made_.notify_all();
}

}  // namespace engine
