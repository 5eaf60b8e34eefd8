#include "engine/app/EngineModules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/app/World.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HapticsModule.h"
#include "engine/platform/InputModule.h"
#include "engine/platform/WebRequestModule.h"
#include "engine/render/RenderModule.h"
#include "engine/schedule/SchedulerModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

void AddEngineModules(World& world, const EngineOptions& options) {
  // Input first: the frame starts with the platform's events.
  world.AddModule<InputModule>();
  // Then the web requests: what arrived since the last frame is finished, and the services'
  // answers run, before any game code of the frame looks.
  world.AddModule<WebRequestModule>();
  world.AddModule<HapticsModule>(options.headless);
  // Each physics step, after the components' FixedUpdate.
  world.AddModule<PhysicsWorld>();
  // After the components' Update: timed routines, then tweens, then animators; the slow-update
  // segment ticks after the components' LateUpdate.
  world.AddModule<SchedulerModule>();
  world.AddModule<TweenModule>();
  world.AddModule<AnimationModule>();
  // Drawing comes after every module that moves things.
  world.AddModule<RenderModule>(RenderOptions{.window = !options.headless, .offscreen = options.offscreenRendering});
  // The UI hears the pointer at the frame's start, is laid out after every module's LateUpdate and
  // is drawn over the 3D view.
  world.AddModule<ui::UiModule>();
  // Last: the sound of the frame is mixed once all game code has run.
  world.AddModule<AudioModule>(AudioModule::OpenDevice(options.headless, options.audioOut));
}

}  // namespace engine
