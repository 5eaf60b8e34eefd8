#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Makes the queued input the frame's input, first thing in every frame; a new world starts with
// no input and no sinks.
class InputModule final : public EngineModule {
 public:
  InputModule();
  ~InputModule() override;
  void BeginFrame() override;
};

}  // namespace engine
