#pragma once

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// The tweens in the frame: updated after the components' Update and the timed routines.
class TweenModule final : public EngineModule {
 public:
  void Update() override;

 private:
  TweenRunner runner_;
};

}  // namespace engine
