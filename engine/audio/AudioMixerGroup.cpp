/*
 * Holds a group's volume, kept at 0 or more, and its path, built once from the parent's;
 * EffectiveVolume multiplies up the parent chain at each call, so 0.5 under 0.6 gives 0.3.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name, float volume)
    : Object(name),
      mixer_(mixer),
      parent_(parent),
      path_(parent != nullptr ? parent->Path() + "/" + name : name),
      volume_(std::max(volume, 0.0f)) {}

void AudioMixerGroup::SetVolume(float volume) { volume_ = std::max(volume, 0.0f); }

float AudioMixerGroup::EffectiveVolume() const {
  float volume = 1.0f;
  for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent_) volume *= group->volume_;
  return volume;
}

}  // namespace engine
