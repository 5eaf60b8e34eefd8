#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of a mixer: sources routed to it are scaled by its volume and by the volumes of the
// groups above it. Named by its path from the mixer's root ("Master/SFX/Weapons").
class AudioMixerGroup final : public Object {
 public:
  AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name, float volume);

  AudioMixer& Mixer() const { return mixer_; }
  AudioMixerGroup* Parent() const { return parent_; }
  const std::string& Path() const { return path_; }
  // Linear gain, 0 or more (1: unchanged).
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // This group's volume times those of every group above it.
  float EffectiveVolume() const;

 private:
  AudioMixer& mixer_;
  AudioMixerGroup* parent_;
  std::string path_;
  float volume_;
};

}  // namespace engine
