/*
 * Turns a clip's loaded fields into a SoundData, which the clip holds from construction on, empty
 * at first. OnLoaded reads a file's samples at once, but only plans a recipe and leaves the
 * rendering to a callback.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/audio/AudioModule.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

IRONCOURSE_TYPE(AudioClip, SharedAsset);

AudioClip::AudioClip() : sound_(std::make_shared<const SoundData>(SampleBuffer{})) {}

// Puts a new SoundData in place instead of changing the old one, so whoever shares the old one
// keeps its samples.
void AudioClip::SetData(SampleBuffer samples) { sound_ = std::make_shared<const SoundData>(std::move(samples)); }

void AudioClip::OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) {
  const bool hasRecipe = !recipe_.layers.empty();
  // The two sides are equal when both fields are set or both are missing.
  if (file_.empty() == !hasRecipe) context.Fail("an audio clip needs either a \"file\" or a \"recipe\" with layers");
  if (hasRecipe) {
    const FieldScope scope(context, "recipe");
    try {
      auto plan = std::make_shared<const SoundPlan>(PlanSound(recipe_));
      // The callback shares ownership of the plan, which therefore lasts until rendering even if
      // the clip is gone.
      sound_ =
          std::make_shared<const SoundData>(kSynthesisSampleRate, 1, plan->frames,
                                            [plan](const std::stop_token& stop) { return RenderSound(*plan, stop); });
    } catch (const std::invalid_argument& problem) {
      context.Fail(problem.what());
    }
    if (AudioModule* audio = AudioModule::Current()) audio->Prefetch(sound_);
    return;
  }
  const FieldScope scope(context, "file");
  try {
    SetData(ReadWavFile(dataFolder / file_));
  } catch (const std::runtime_error& problem) {
    context.Fail("the sound file \"" + file_ + "\" cannot be played: " + problem.what());
  }
}

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
  type.Field("file", &AudioClip::file_).Field("recipe", &AudioClip::recipe_);
}

}  // namespace engine
