#pragma once

#include "game/feedback/ParticleOnEvent.h"

namespace Brenvik {

// Stops the particle effect on its scene object `_delay` seconds after each raise of `_event`, and
// clears what it has emitted.
class StopParticleOnEvent final : public ParticleOnEvent {
 public:
  StopParticleOnEvent() : ParticleOnEvent(false) {}
};

}  // namespace Brenvik
