#pragma once

namespace engine {

// A service of the engine that takes part in the frame (scheduler, tweens, physics, rendering,
// audio, input). Modules run in the order they were added to the world, within each phase.
class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // Start of a frame: platform events and pointer input.
  virtual void BeginFrame() {}
  // Each physics step, after the components' FixedUpdate.
  virtual void FixedStep() {}
  // After the components' Update (timed routines, then tweens).
  virtual void Update() {}
  // After the components' LateUpdate (the slow-update segment).
  virtual void LateUpdate() {}
  // Drawing: the 3D view, then the UI.
  virtual void Render() {}
  // Last thing of a frame, before destruction at the end of the frame.
  virtual void EndFrame() {}
  virtual void ApplicationPause(bool /*paused*/) {}
  virtual void ApplicationQuit() {}
};

}  // namespace engine
