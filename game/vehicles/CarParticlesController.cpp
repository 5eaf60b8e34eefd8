/*
 * Activation walks the listed particle systems and stops each one that still exists; entries left
 * unset or destroyed since are passed over, and nothing here restarts them.
 */
#include "game/vehicles/CarParticlesController.h"

#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void CarParticlesController::Describe(engine::TypeBuilder<CarParticlesController>& type) {
  type.Field("_particles", &CarParticlesController::_particles);
}

void CarParticlesController::Activate() {
  for (const engine::Ref<engine::ParticleSystem>& particles : _particles) {
    if (particles) particles->Stop();
  }
}

IRONCOURSE_TYPE(CarParticlesController, engine::Component);

}  // namespace Brenvik
