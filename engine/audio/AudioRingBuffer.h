#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// A single-producer, single-consumer queue of samples without locks: the main thread writes
// mixed blocks, the device's audio thread reads them. Neither side ever waits for the other.
class AudioRingBuffer {
 public:
  // Holds up to `capacity` samples.
  explicit AudioRingBuffer(std::size_t capacity);

  // Producer side: writes as many of `samples` as fit; returns how many.
  std::size_t Write(std::span<const float> samples);
  // Consumer side: reads up to `samples.size()`; returns how many.
  std::size_t Read(std::span<float> samples);
  // Samples waiting to be read (exact on the consumer side, a lower bound on the producer's).
  std::size_t Available() const;
  std::size_t Capacity() const { return storage_.size(); }

 private:
  std::vector<float> storage_;
  // Both only grow; the positions in storage are these modulo the capacity.
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
};

}  // namespace engine
