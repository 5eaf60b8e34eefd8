/*
 * Describes sound cues as data and passes play and stop requests to the audio system. A cue holds
 * variants, each with a language key and its clips; a key is turned into a variant index by
 * GetSoundsIndex, and the calls without a key use index 0. The audio system receives the cue and
 * that index. Without an audio system, requests play and stop nothing.
 */
#include "game/services/audio/AudioData.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Random.h"
#include "game/core/Log.h"
#include "game/services/audio/AudioSystem.h"

namespace Brenvik::Systems::Audio {

void ClipData::Describe(engine::TypeBuilder<ClipData>& type) {
  type.RequiredField("clip", &ClipData::clip)
      .Field("volumeRange", &ClipData::volumeRange)
      .Field("pitchRange", &ClipData::pitchRange);
}

// Draws a new value from the range on each call, so a caller that needs the same volume twice must
// keep the result. Pitch works the same way.
float ClipData::Volume() const { return engine::Random::Range(volumeRange.x, volumeRange.y); }

float ClipData::Pitch() const { return engine::Random::Range(pitchRange.x, pitchRange.y); }

void Sounds::Describe(engine::TypeBuilder<Sounds>& type) {
  type.Field("langKey", &Sounds::langKey).Field("clips", &Sounds::clips);
}

void AudioData::Describe(engine::TypeBuilder<AudioData>& type) {
  type.Field("audioSystem", &AudioData::audioSystem)
      .Field("sounds", &AudioData::sounds)
      .Field("mixerChannel", &AudioData::mixerChannel)
      .Field("useDifferentAudioSource", &AudioData::useDifferentAudioSource)
      .Field("isLoop", &AudioData::isLoop);
  // Play and Stop are overloaded, so the casts pick the versions without arguments.
  type.Method("Play", static_cast<void (AudioData::*)()>(&AudioData::Play))
      .Method("Stop", static_cast<void (AudioData::*)()>(&AudioData::Stop));
}

void AudioData::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  // Index 0 is the default variant and the fallback for an unknown key, so a cue without variants
  // could not be played.
  if (sounds.empty()) context.Fail("a sound cue needs at least one variant in \"sounds\"");
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].clips.empty()) context.Fail("sounds[" + std::to_string(i) + "] has no clips");
    for (const ClipData& clip : sounds[i].clips) {
      if (clip.clip == nullptr) context.Fail("sounds[" + std::to_string(i) + "] has a clip entry without a clip");
    }
  }
}

// Takes the first variant whatever its key, so the order of `sounds` decides the default.
void AudioData::Play() {
  if (audioSystem != nullptr) audioSystem->PlayAudioData(this, 0);
}

void AudioData::Play(const std::string& langKey) {
  if (audioSystem != nullptr) audioSystem->PlayAudioData(this, GetSoundsIndex(langKey));
}

void AudioData::Stop() { StopVariant(0); }

void AudioData::Stop(const std::string& langKey) { StopVariant(GetSoundsIndex(langKey)); }

void AudioData::StopVariant(int element) {
  // The message does not end the call: the stop request is still passed on.
  if (!useDifferentAudioSource) {
    Utility::Log::Error("You are trying to stop a sound that does not using a different audio source every time");
  }
  if (audioSystem != nullptr) audioSystem->StopAudioData(this, element);
}

// The first match wins, so a repeated key never reaches its later variant. With keys "en" and
// "fr", "fr" gives 1, while "de" logs an error and gives 0, the "en" variant.
int AudioData::GetSoundsIndex(const std::string& langKey) const {
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].langKey == langKey) return static_cast<int>(i);
  }
  Utility::Log::Error("The sound with lang key " + langKey + " does not exist");
  return 0;
}

IRONCOURSE_TYPE(AudioData, engine::SharedAsset);

}  // namespace Brenvik::Systems::Audio
