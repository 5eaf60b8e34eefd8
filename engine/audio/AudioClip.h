#pragma once

#include <memory>
#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundData.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

template <class C>
class TypeBuilder;

// Sound data, shared by every source that plays it. In data it names a WAV file ("file", a path
// relative to the data folder) or carries a synthesis recipe ("recipe"), never both. A file is
// read and a recipe checked while the data loads, so a bad one is a data error; a recipe's
// samples are made when first needed, or ahead of that on the audio module's prefetch thread when
// the run's sound is heard (docs/audio.md).
class AudioClip final : public SharedAsset {
 public:
  AudioClip();

  // Seconds of sound at normal pitch. Known without the samples, as are the format and the frames.
  float Length() const { return static_cast<float>(sound_->Seconds()); }
  int Frequency() const { return sound_->SampleRate(); }
  int Channels() const { return sound_->Channels(); }
  std::size_t Samples() const { return sound_->Frames(); }
  // The samples; a recipe's are made now if they are not yet (a few to some tens of milliseconds).
  const std::shared_ptr<const SampleBuffer>& Data() const { return sound_->Samples(); }
  // What voices play: the samples may still be in the making.
  const std::shared_ptr<const SoundData>& Sound() const { return sound_; }
  // Replaces the sound (clips made by code, tests, tools).
  void SetData(SampleBuffer samples);

  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<AudioClip>& type);

 private:
  std::string file_;
  SoundRecipe recipe_;
  std::shared_ptr<const SoundData> sound_;
};

}  // namespace engine
