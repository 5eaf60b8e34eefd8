#pragma once

#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame, in the order they were enabled, by the scaled
// frame time. It runs in the modules' Update phase: after the components' Update (so parameters
// set there count in the same frame) and after the timed routines and tweens, before LateUpdate.
class AnimationModule final : public EngineModule {
 public:
  AnimationModule();
  ~AnimationModule() override;
  AnimationModule(const AnimationModule&) = delete;
  AnimationModule& operator=(const AnimationModule&) = delete;

  static AnimationModule* Current();

  // Animators enabled during the pass start with the next frame.
  void Add(Animator& animator);
  void Remove(Animator& animator);

  void Update() override;

 private:
  std::vector<Animator*> animators_;  // nullptr: removed during a pass
  bool updating_ = false;
};

}  // namespace engine
