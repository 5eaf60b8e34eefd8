/*
 * Turns play requests into audio sources built from the template. PlayAudioData checks the request
 * and starts a routine, which draws a random clip of the variant and plays it either on a
 * dedicated source or on a fresh one. Dedicated sources are remembered in _audioSources under
 * their clip, and StopAudioData and StopAll look only there. Initialize makes the parent object,
 * so sources made before it get no parent.
 */
#include "game/services/audio/AudioSystem.h"

#include <stdexcept>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"
#include "game/core/utility/ListExtensions.h"

namespace Tumbix3D::Systems::Audio {

using Brenvik::Systems::Audio::AudioData;
using Brenvik::Systems::Audio::ClipData;
using Brenvik::Systems::Utility::Log;

void AudioSystem::Describe(engine::TypeBuilder<AudioSystem>& type) {
  type.RequiredField("audioSourceTemplate", &AudioSystem::audioSourceTemplate)
      .Field("audioMixer", &AudioSystem::audioMixer);
  type.Method("StopAll", &AudioSystem::StopAll);
}

void AudioSystem::Initialize() {
  BrenvikSystem::Initialize();
  _audioSourcesParent = &engine::SceneObject::Create("AudioSourcesParent");
  // Reported here so that a sequence listing the audio system can finish.
  ReportInitialized();
}

// A null cue or an index outside its variants is ignored: with two variants, 0 and 1 play, while 2
// and -1 do nothing.
void AudioSystem::PlayAudioData(AudioData* audioData, int element) {
  if (audioData == nullptr || element < 0 || static_cast<std::size_t>(element) >= audioData->sounds.size()) return;
  engine::Scheduler::Start(PlayAudioDataRoutine(audioData, element));
}

engine::Routine AudioSystem::PlayAudioDataRoutine(AudioData* audioData, int element) {
  const ClipData& picked = Brenvik::Systems::Utility::ListExtensions::Random(audioData->sounds[static_cast<std::size_t>(element)].clips);
  engine::AudioClip* clip = picked.clip;
  if (audioData->useDifferentAudioSource) {
    // The lookup adds an empty entry on a clip's first play, and the test below treats that entry
    // like a destroyed source.
    engine::Ref<engine::AudioSource>& dedicated = _audioSources[clip];
    // A source destroyed behind the system's back (its scene unloaded) is made again.
    if (!dedicated) {
      // Loop and mixer channel are set only when the source is made; volume and pitch are drawn
      // again for each play.
      engine::AudioSource& made = InstantiateAudioSource(clip);
      made.SetLoop(audioData->isLoop);
      SetMixer(made, audioData->mixerChannel);
      dedicated = &made;
    }
    dedicated->SetVolume(picked.Volume());
    dedicated->SetPitch(picked.Pitch());
    dedicated->Play();
    co_return;
  }
  engine::AudioSource& source = InstantiateAudioSource(clip);
  source.SetVolume(picked.Volume());
  source.SetPitch(picked.Pitch());
  source.SetLoop(audioData->isLoop);
  SetMixer(source, audioData->mixerChannel);
  source.Play();
  // A looping source has no end to wait for, so the routine leaves it playing.
  if (audioData->isLoop) co_return;
  // The object can be destroyed during the wait, so it is held by a Ref rather than a plain
  // reference.
  const engine::Ref<engine::SceneObject> played(&source.Owner());
  co_await engine::WaitForSeconds(clip->Length());
  engine::Destroy(played.Get());
}

void AudioSystem::StopAudioData(const AudioData* audioData, int element) {
  if (audioData == nullptr || element < 0 || static_cast<std::size_t>(element) >= audioData->sounds.size()) return;
  for (const ClipData& clip : audioData->sounds[static_cast<std::size_t>(element)].clips) {
    const auto found = _audioSources.find(clip.clip);
    if (found == _audioSources.end()) continue;
    if (found->second) engine::Destroy(&found->second->Owner());
    // The loop walks the cue's clips and not the map, so erasing here is valid. A clip listed
    // twice is simply not found the second time.
    _audioSources.erase(found);
  }
}

void AudioSystem::StopAll() {
  for (const auto& [clip, source] : _audioSources) {
    if (source) engine::Destroy(&source->Owner());
  }
  _audioSources = {};
}

// The returned source has only its clip set; the caller configures and plays it. A missing
// template, or one without an AudioSource, throws.
engine::AudioSource& AudioSystem::InstantiateAudioSource(engine::AudioClip* clip) {
  if (audioSourceTemplate == nullptr) throw std::logic_error("the audio system has no audio source template");
  engine::Transform* parent = _audioSourcesParent ? &_audioSourcesParent->GetTransform() : nullptr;
  engine::SceneObject& object = engine::Instantiate(*audioSourceTemplate, parent);
  auto* source = object.GetComponent<engine::AudioSource>();
  if (source == nullptr) throw std::logic_error("the audio source template has no AudioSource");
  source->SetClip(clip);
  return *source;
}

void AudioSystem::SetMixer(engine::AudioSource& source, const std::string& mixerChannel) {
  // Without a channel or a mixer the source keeps the output its template gave it.
  if (mixerChannel.empty() || audioMixer == nullptr) return;
  const std::vector<engine::AudioMixerGroup*> groups = audioMixer->FindMatchingGroups(mixerChannel);
  if (groups.empty()) {
    Log::Warning("No group of the mixer " + audioMixer->Name() + " matches \"" + mixerChannel + "\"");
    return;
  }
  source.SetOutputAudioMixerGroup(groups.front());
}

IRONCOURSE_TYPE(AudioSystem, Brenvik::Systems::Core::BrenvikSystem);

}  // namespace Tumbix3D::Systems::Audio
