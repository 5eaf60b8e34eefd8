#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The channels that start and end one tutorial step, set per tutorial in data.
struct TutorialStep {
  static void Describe(engine::TypeBuilder<TutorialStep>& type);

  Systems::Core::Events::SimpleEvent* onStart = nullptr;
  Systems::Core::Events::SimpleEvent* onEnd = nullptr;
};

}  // namespace Brenvik
