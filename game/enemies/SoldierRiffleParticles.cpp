/*
 * Plays its particle effect when it is activated through the IStartable interface; with no effect
 * set, activation does nothing.
 */
#include "game/enemies/SoldierRiffleParticles.h"

#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void SoldierRiffleParticles::Describe(engine::TypeBuilder<SoldierRiffleParticles>& type) {
  type.RequiredField("_particle", &SoldierRiffleParticles::_particle);
}

void SoldierRiffleParticles::Activate() {
  if (_particle) _particle->Play();
}

IRONCOURSE_TYPE(SoldierRiffleParticles, engine::Component);

}  // namespace Brenvik
