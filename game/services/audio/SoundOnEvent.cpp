/*
 * Passes an event on to sound cues: OnEvent decides when, at once or through the scheduler, and
 * Sound does the work.
 */
#include "game/services/audio/SoundOnEvent.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik::Systems::Audio {

void SoundOnEvent::Describe(engine::TypeBuilder<SoundOnEvent>& type) {
  type.RequiredField("_event", &SoundOnEvent::_event)
      .Field("_play", &SoundOnEvent::_play)
      .Field("_stop", &SoundOnEvent::_stop)
      .Field("_delay", &SoundOnEvent::_delay);
}

void SoundOnEvent::OnEnable() {
  if (_event != nullptr) _event->Subscribe(this, &SoundOnEvent::OnEvent);
}

void SoundOnEvent::OnDisable() {
  if (_event != nullptr) _event->Unsubscribe(this, &SoundOnEvent::OnEvent);
}

void SoundOnEvent::OnEvent() {
  if (_delay <= 0.0f) {
    Sound();
    return;
  }
  // Each raise schedules its own call, so two raises within the delay sound twice.
  engine::Scheduler::CallDelayed(_delay, [this] { Sound(); });
}

void SoundOnEvent::Sound() {
  // Stopping comes first, so a cue that is both in _stop and _play starts again instead of being
  // silenced.
  for (AudioData* cue : _stop) {
    if (cue != nullptr) cue->Stop();
  }
  if (_play != nullptr) _play->Play();
}

IRONCOURSE_TYPE(SoundOnEvent, engine::SharedAsset);

}  // namespace Brenvik::Systems::Audio
