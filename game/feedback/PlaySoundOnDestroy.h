#pragma once

#include "engine/scene/Component.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// Plays a sound when its scene object is destroyed, also when it goes with the level or the
// scene; not while the application shuts down, when the audio system's sources are being torn
// down themselves.
class PlaySoundOnDestroy : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlaySoundOnDestroy>& type);

  void OnDestroy() override;

 private:
  Systems::Audio::AudioData* _audioData = nullptr;
};

}  // namespace Brenvik
