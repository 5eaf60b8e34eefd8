#include "engine/app/EngineModules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/app/World.h"
#include "engine/audio/AudioModule.h"
#include "engine/platform/HapticsModule.h"
#include "engine/schedule/SchedulerModule.h"
#include "engine/tween/TweenModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& options) {
  world.AddModule<HapticsModule>(options.headless);
  // After the components' Update: timed routines, then tweens, then animators; the slow-update
  // segment ticks after the components' LateUpdate.
  world.AddModule<SchedulerModule>();
  world.AddModule<TweenModule>();
  world.AddModule<AnimationModule>();
  // Last: the sound of the frame is mixed once all game code has run.
  world.AddModule<AudioModule>(AudioModule::OpenDevice(options.headless, options.audioOut));
}

}  // namespace engine
