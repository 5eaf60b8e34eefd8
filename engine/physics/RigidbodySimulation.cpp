#include "engine/physics/RigidbodySimulation.h"

namespace engine {

btTransform ObjectPoseOf(const RigidbodySimulation& simulation) {
  return simulation.body->getWorldTransform() * simulation.principal.inverse();
}

}  // namespace engine
