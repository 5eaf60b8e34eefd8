/*
 * Turns each event raise into a delayed call of Switch, which plays or stops the particle system
 * that Awake found on the object. The direction is fixed at construction, so the two derived types
 * differ only in the flag they pass.
 */
#include "game/feedback/ParticleOnEvent.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/feedback/PlayParticleOnEvent.h"
#include "game/feedback/StopParticleOnEvent.h"

namespace Brenvik {

void ParticleOnEvent::Describe(engine::TypeBuilder<ParticleOnEvent>& type) {
  type.RequiredField("_event", &ParticleOnEvent::_event).Field("_delay", &ParticleOnEvent::_delay);
}

void ParticleOnEvent::Awake() { _particleSystem = GetComponent<engine::ParticleSystem>(); }

void ParticleOnEvent::OnEnable() {
  if (_event != nullptr) _event->Subscribe(this, &ParticleOnEvent::Play);
}

void ParticleOnEvent::OnDisable() {
  if (_event != nullptr) _event->Unsubscribe(this, &ParticleOnEvent::Play);
}

void ParticleOnEvent::Play() {
  // Raises are not merged: with a delay of 0.5, raises at 0 and 0.1 switch the effect at 0.5 and
  // 0.6.
  engine::Scheduler::CallDelayed(
      _delay, [this] { Switch(); }, *this);
}

void ParticleOnEvent::Switch() {
  if (!_particleSystem) return;
  if (plays_) {
    _particleSystem->Play();
  } else {
    _particleSystem->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  }
}

IRONCOURSE_TYPE(ParticleOnEvent, engine::Component);
IRONCOURSE_TYPE(PlayParticleOnEvent, ParticleOnEvent);
IRONCOURSE_TYPE(StopParticleOnEvent, ParticleOnEvent);

}  // namespace Brenvik
