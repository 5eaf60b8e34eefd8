#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "engine/audio/SampleBuffer.h"

namespace engine {

// The sound of a clip, shared by the clip and the voices that play it. Its format and length are
// known from the start; its samples may be made later: when first needed (`Samples()` makes them
// on the calling thread, or waits while another thread is making them), or ahead of time by the
// SoundPrefetcher. They are the same samples whoever makes them and whenever.
class SoundData {
 public:
  // Makes the samples, or gives up (nothing) once `stop` is requested.
  using Maker = std::function<std::optional<SampleBuffer>(const std::stop_token& stop)>;

  // Samples at hand (WAV files, clips made by code).
  explicit SoundData(SampleBuffer samples);
  // Samples made by `make` when needed; it must give exactly `frames` frames of that format.
  SoundData(int sampleRate, int channels, std::size_t frames, Maker make);
  SoundData(const SoundData&) = delete;
  SoundData& operator=(const SoundData&) = delete;

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::size_t Frames() const { return frames_; }
  double Seconds() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

  // The samples, made first if nobody has yet. One atomic read once they exist.
  const std::shared_ptr<const SampleBuffer>& Samples() const;
  bool IsReady() const { return ready_.load(std::memory_order_acquire); }
  // Makes the samples unless they exist or another thread is making them; gives up once `stop` is
  // requested (whoever needs them later makes them then).
  void MakeAhead(const std::stop_token& stop) const;

 private:
  // Claims the making; false when the samples exist or another thread is making them (with
  // `wait`, false only once they exist).
  bool Claim(std::unique_lock<std::mutex>& lock, bool wait) const;
  // Runs the maker for the claim and keeps what it made.
  void Make(const std::stop_token& stop) const;
  // Ends the claim, with the samples or without (given up).
  void Release(std::shared_ptr<const SampleBuffer> made) const;

  int sampleRate_;
  int channels_;
  std::size_t frames_;
  Maker make_;
  mutable std::mutex mutex_;
  mutable std::condition_variable made_;
  mutable bool making_ = false;
  mutable std::atomic<bool> ready_{false};
  mutable std::shared_ptr<const SampleBuffer> samples_;
};

}  // namespace engine
