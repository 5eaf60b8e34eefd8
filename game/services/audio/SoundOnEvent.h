#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SimpleEvent.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik::Systems::Audio {

// Gives a channel its sound, for events whose raisers have none of their own (the tank's engine
// between the stops, the stingers at a level's end): `_delay` seconds of game time after each
// raise of `_event` it stops the cues of `_stop`, then plays `_play`. Shared, so it hears its
// channel for the whole run. A pending sound is not cancelled.
class SoundOnEvent final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<SoundOnEvent>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEvent();
  void Sound();

  Core::Events::SimpleEvent* _event = nullptr;
  AudioData* _play = nullptr;
  std::vector<AudioData*> _stop;
  float _delay = 0.0f;
};

}  // namespace Brenvik::Systems::Audio
