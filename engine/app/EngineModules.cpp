#include "engine/app/EngineModules.h"

#include "engine/app/World.h"
#include "engine/platform/InputModule.h"
#include "engine/render/RenderModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& options) {
  // Input first: the frame starts with the platform's events.
  world.AddModule<InputModule>();
  // Drawing comes after every module that moves things.
  world.AddModule<RenderModule>(RenderOptions{.window = !options.headless, .offscreen = options.offscreenRendering});
}

}  // namespace engine
