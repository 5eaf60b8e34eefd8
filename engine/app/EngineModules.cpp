#include "engine/app/EngineModules.h"

#include "engine/app/World.h"
#include "engine/schedule/SchedulerModule.h"
#include "engine/tween/TweenModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& /*options*/) {
  // Timed routines run after the components' Update, then the tweens; the slow-update segment
  // ticks after the components' LateUpdate.
  world.AddModule<SchedulerModule>();
  world.AddModule<TweenModule>();
}

}  // namespace engine
