#pragma once

#include "game/feedback/ParticleOnEvent.h"

namespace Brenvik {

// Plays the particle effect on its scene object `_delay` seconds after each raise of `_event`.
class PlayParticleOnEvent final : public ParticleOnEvent {
 public:
  PlayParticleOnEvent() : ParticleOnEvent(true) {}
};

}  // namespace Brenvik
