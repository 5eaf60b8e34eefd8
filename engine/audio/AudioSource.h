#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class TypeBuilder;

// Plays a clip through the software mixer. Settings apply at once, also to a sound already
// playing. A source sounds only while it is enabled on an active object: disabling it, or
// destroying its object, stops it. In data:
//   {"type": "AudioSource", "clip": "ShotClip", "volume": 0.8, "pitch": 1, "loop": false,
//    "mute": false, "output": "GameMixer:SFX/Weapons", "playOnAwake": false}
class AudioSource final : public Component {
 public:
  AudioClip* Clip() const { return clip_; }
  // A new clip stops what was playing.
  void SetClip(AudioClip* clip);
  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Playback speed: 2 plays twice as fast and an octave higher (0..8 are played).
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  AudioMixerGroup* OutputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the clip from its beginning (again, when it is already playing or paused).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Sounding now: not paused, not stopped, not at the end of a clip that does not loop.
  bool IsPlaying() const;
  // Seconds into the clip (0 when stopped).
  float Time() const;
  void SetTime(float seconds);

  // Plays when enabled, if playOnAwake is set.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<AudioSource>& type);

 private:
  VoiceSettings Settings() const;
  void ApplySettings();

  AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  AudioMixerGroup* output_ = nullptr;
  bool playOnAwake_ = true;
  VoiceHandle voice_;
};

}  // namespace engine
