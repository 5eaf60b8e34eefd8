#pragma once

#include "engine/audio/AudioSource.h"

namespace Tumbix3D::Systems::Audio::Extensions {

// Chainable setters on an audio source: each sets one thing and returns the same source.
inline engine::AudioSource& SetVolume(engine::AudioSource& source, float volume) {
  source.SetVolume(volume);
  return source;
}

inline engine::AudioSource& SetPitch(engine::AudioSource& source, float pitch) {
  source.SetPitch(pitch);
  return source;
}

inline engine::AudioSource& SetLoop(engine::AudioSource& source, bool loop) {
  source.SetLoop(loop);
  return source;
}

inline engine::AudioSource& PlayAudioSource(engine::AudioSource& source) {
  source.Play();
  return source;
}

}  // namespace Tumbix3D::Systems::Audio::Extensions
