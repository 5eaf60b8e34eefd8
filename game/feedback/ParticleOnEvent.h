#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Starts or stops the particle effect on its scene object `_delay` seconds after each raise of
// `_event`, while enabled (PlayParticleOnEvent and StopParticleOnEvent). A pending switch ends with
// the component.
class ParticleOnEvent : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ParticleOnEvent>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play();

 protected:
  explicit ParticleOnEvent(bool plays) : plays_(plays) {}

 private:
  void Switch();

  Systems::Core::Events::SimpleEvent* _event = nullptr;
  float _delay = 0.0f;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  bool plays_;
};

}  // namespace Brenvik
