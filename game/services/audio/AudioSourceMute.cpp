/*
 * Keeps the source's mute flag in step with a shared bool, listening only between OnEnable and
 * OnDisable.
 */
#include "game/services/audio/AudioSourceMute.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik::Systems::Audio {

void AudioSourceMute::Describe(engine::TypeBuilder<AudioSourceMute>& type) {
  type.RequiredField("_muted", &AudioSourceMute::_muted);
}

void AudioSourceMute::Awake() { _audioSource = GetComponent<engine::AudioSource>(); }

void AudioSourceMute::OnEnable() {
  if (_muted == nullptr) return;
  _muted->onValueChanged.Add(this, &AudioSourceMute::Mute);
  // Changes made while this was disabled were not heard, so the present value is applied at once.
  Mute();
}

void AudioSourceMute::OnDisable() {
  if (_muted != nullptr) _muted->onValueChanged.Remove(this, &AudioSourceMute::Mute);
}

void AudioSourceMute::Mute() {
  if (_audioSource != nullptr && _muted != nullptr) _audioSource->SetMute(!_muted->Value());
}

IRONCOURSE_TYPE(AudioSourceMute, engine::Component);

}  // namespace Brenvik::Systems::Audio
