#include "engine/app/EngineModules.h"

#include "engine/app/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& /*options*/) { world.AddModule<PhysicsWorld>(); }

}  // namespace engine
