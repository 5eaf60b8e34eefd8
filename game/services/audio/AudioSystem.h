#pragma once

#include <map>

#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/schedule/Routine.h"
#include "game/core/BrenvikSystem.h"
#include "game/services/audio/AudioData.h"

namespace Tumbix3D::Systems::Audio {

// Plays the game's sound cues: it makes audio sources from one template under the object
// "AudioSourcesParent", plays them and destroys them. A cue with dedicated sources keeps one source
// per clip (shared by every cue that uses the clip) until it is stopped; other cues get a fresh
// source per play that goes when its clip has played.
class AudioSystem : public Brenvik::Systems::Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<AudioSystem>& type);

  // Makes a new "AudioSourcesParent" in the current scene and reports completion.
  void Initialize() override;
  void PlayAudioData(Brenvik::Systems::Audio::AudioData* audioData, int element);
  void StopAudioData(const Brenvik::Systems::Audio::AudioData* audioData, int element);
  void StopAll();

  engine::SceneObject* AudioSourcesParent() const { return _audioSourcesParent.Get(); }
  std::size_t DedicatedSourceCount() const { return _audioSources.size(); }

 private:
  engine::Routine PlayAudioDataRoutine(Brenvik::Systems::Audio::AudioData* audioData, int element);
  engine::AudioSource& InstantiateAudioSource(engine::AudioClip* clip);
  void SetMixer(engine::AudioSource& source, const std::string& mixerChannel);

  const engine::Template* audioSourceTemplate = nullptr;
  engine::AudioMixer* audioMixer = nullptr;
  engine::Ref<engine::SceneObject> _audioSourcesParent;
  std::map<const engine::AudioClip*, engine::Ref<engine::AudioSource>> _audioSources;
};

}  // namespace Tumbix3D::Systems::Audio
