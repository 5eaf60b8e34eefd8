#include "engine/app/EngineModules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/app/World.h"
#include "engine/audio/AudioModule.h"
#include "engine/platform/HapticsModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& options) {
  world.AddModule<HapticsModule>(options.headless);
  world.AddModule<AnimationModule>();
  world.AddModule<AudioModule>(AudioModule::OpenDevice(options.headless, options.audioOut));
}

}  // namespace engine
