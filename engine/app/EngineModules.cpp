#include "engine/app/EngineModules.h"

#include "engine/app/World.h"
#include "engine/schedule/SchedulerModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& /*options*/) {
  // Timed routines run after the components' Update, the slow-update segment after LateUpdate.
  world.AddModule<SchedulerModule>();
}

}  // namespace engine
