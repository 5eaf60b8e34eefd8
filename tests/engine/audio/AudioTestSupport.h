#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/ClockedAudioDevice.h"

namespace testing_support {

// A fresh folder for the files of the running test, removed afterwards.
class TestFolder {
 public:
  TestFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("ironcourse-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Keeps the whole mix of a test run in memory, at the pace of the headless clock.
class RecordingAudioDevice final : public engine::ClockedAudioDevice {
 public:
  // Installs itself as the world's audio device; the module owns it.
  static RecordingAudioDevice& Install() {
    auto device = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice& installed = *device;
    engine::AudioModule::Current()->SetDevice(std::move(device));
    return installed;
  }

  // The left channel (the mixer plays mono clips on both channels alike).
  std::vector<float> Left() const {
    std::vector<float> left;
    for (std::size_t i = 0; i < samples_.size(); i += 2) left.push_back(samples_[i]);
    return left;
  }
  const std::vector<float>& Interleaved() const { return samples_; }

 protected:
  void Consume(std::span<const float> frames) override {
    samples_.insert(samples_.end(), frames.begin(), frames.end());
  }

 private:
  std::vector<float> samples_;
};

inline float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::fmax(peak, std::fabs(sample));
  return peak;
}

// Sign changes per second: twice the frequency of a pure tone.
inline double ZeroCrossingsPerSecond(std::span<const float> samples, int sampleRate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
  }
  return samples.size() > 1 ? crossings * static_cast<double>(sampleRate) / static_cast<double>(samples.size() - 1)
                            : 0.0;
}

// How many samples there are up to and including the last audible one.
inline std::size_t AudibleEnd(std::span<const float> samples, float threshold = 1e-4f) {
  for (std::size_t i = samples.size(); i > 0; --i) {
    if (std::fabs(samples[i - 1]) > threshold) return i;
  }
  return 0;
}

inline double Rms(std::span<const float> samples) {
  double sum = 0.0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace testing_support
