/*
 * Passes samples between two threads through a fixed circular store. Write alone advances one
 * counter and Read alone the other, so their difference is the number of samples waiting, and full
 * and empty are told apart without a spare slot.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>

namespace engine {

// At least one slot, since positions are taken modulo the size.
AudioRingBuffer::AudioRingBuffer(std::size_t capacity) : storage_(std::max<std::size_t>(capacity, 1)) {}

std::size_t AudioRingBuffer::Write(std::span<const float> samples) {
  const std::size_t written = written_.load(std::memory_order_relaxed);
  const std::size_t read = read_.load(std::memory_order_acquire);
  const std::size_t count = std::min(samples.size(), storage_.size() - (written - read));
  for (std::size_t i = 0; i < count; ++i) storage_[(written + i) % storage_.size()] = samples[i];
  // Release after the copy: Read's acquire load of this counter then also sees the samples.
  written_.store(written + count, std::memory_order_release);
  return count;
}

std::size_t AudioRingBuffer::Read(std::span<float> samples) {
  const std::size_t read = read_.load(std::memory_order_relaxed);
  const std::size_t written = written_.load(std::memory_order_acquire);
  const std::size_t count = std::min(samples.size(), written - read);
  for (std::size_t i = 0; i < count; ++i) samples[i] = storage_[(read + i) % storage_.size()];
  read_.store(read + count, std::memory_order_release);
  return count;
}

std::size_t AudioRingBuffer::Available() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

}  // namespace engine
