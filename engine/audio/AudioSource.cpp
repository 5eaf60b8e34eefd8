/*
 * Keeps a source's playback settings and a handle to the voice that carries its sound in the
 * mixer. Setters store a value and pass the full settings on to that voice; Play replaces the
 * voice, Stop gives it up. The mixer is looked up afresh on each call, so without a current audio
 * module settings are still kept, but nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

SoftwareMixer* CurrentMixer() {
  AudioModule* module = AudioModule::Current();
  return module != nullptr ? &module->Mixer() : nullptr;
}

}  // namespace

IRONCOURSE_TYPE(AudioSource, Component);

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the same clip again leaves its sound running.
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplySettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplySettings();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  output_ = group;
  ApplySettings();
}

// Clamps again because Describe registers volume_ itself, so a value written through the field
// need not have passed SetVolume.
VoiceSettings AudioSource::Settings() const { return {std::clamp(volume_, 0.0f, 1.0f), pitch_, loop_, mute_, output_}; }

void AudioSource::ApplySettings() {
  if (SoftwareMixer* mixer = CurrentMixer()) mixer->Configure(voice_, Settings());
}

void AudioSource::Play() {
  SoftwareMixer* mixer = CurrentMixer();
  if (mixer == nullptr || !IsActiveAndEnabled()) return;
  // A voice still sounding fades out in the mixer while the new one starts. With no clip the
  // source ends up with an empty handle.
  mixer->Stop(voice_);
  voice_ = clip_ != nullptr ? mixer->Play(clip_->Sound(), Settings()) : VoiceHandle{};
}

void AudioSource::Stop() {
  if (SoftwareMixer* mixer = CurrentMixer()) mixer->Stop(voice_);
  voice_ = {};
}

void AudioSource::Pause() {
  if (SoftwareMixer* mixer = CurrentMixer()) mixer->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (SoftwareMixer* mixer = CurrentMixer()) mixer->SetPaused(voice_, false);
}

bool AudioSource::IsPlaying() const {
  const SoftwareMixer* mixer = CurrentMixer();
  // The mixer releases a voice that ran out, so its handle no longer counts as active.
  return mixer != nullptr && mixer->IsActive(voice_) && !mixer->IsPaused(voice_);
}

float AudioSource::Time() const {
  const SoftwareMixer* mixer = CurrentMixer();
  return mixer != nullptr ? static_cast<float>(mixer->Position(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (SoftwareMixer* mixer = CurrentMixer()) mixer->SetPosition(voice_, seconds);
}

void AudioSource::OnEnable() {
  // No earlier start is remembered: with playOnAwake_ set, each call starts the clip from its
  // beginning.
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("output", &AudioSource::output_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
