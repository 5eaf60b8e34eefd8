#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "game/core/Variables.h"

namespace Brenvik::Systems::Audio {

// Keeps the audio source beside it silent while sound is off. `_muted` holds true when sound is on
// (the settings toggle on), so the source's mute flag is its negation.
class AudioSourceMute : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AudioSourceMute>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Mute();

 private:
  Core::ReactiveVariables::BoolVariable* _muted = nullptr;
  engine::AudioSource* _audioSource = nullptr;
};

}  // namespace Brenvik::Systems::Audio
