#pragma once

#include <memory>
#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

template <class C>
class TypeBuilder;

// Sound data, shared by every source that plays it. In data it names a WAV file ("file", a path
// relative to the data folder) or carries a synthesis recipe ("recipe"), never both; either is
// turned into samples while the data loads, so a bad file or recipe is a data error.
class AudioClip final : public SharedAsset {
 public:
  AudioClip();

  // Seconds of sound at normal pitch.
  float Length() const { return static_cast<float>(samples_->Seconds()); }
  int Frequency() const { return samples_->sampleRate; }
  int Channels() const { return samples_->channels; }
  std::size_t Samples() const { return samples_->Frames(); }
  const std::shared_ptr<const SampleBuffer>& Data() const { return samples_; }
  // Replaces the sound (clips made by code, tests, tools).
  void SetData(SampleBuffer samples);

  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<AudioClip>& type);

 private:
  std::string file_;
  SoundRecipe recipe_;
  std::shared_ptr<const SampleBuffer> samples_;
};

}  // namespace engine
