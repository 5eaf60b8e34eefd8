#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/BrenvikSystem.h"

namespace Brenvik::Systems::Core::Handler {

// One entry of a sequence: the system, the systems that must be initialised before it starts, and
// whether it has been started in the current run.
struct SystemData {
  static void Describe(engine::TypeBuilder<SystemData>& type);

  BrenvikSystem* system = nullptr;
  std::vector<BrenvikSystem*> dependentSystems;
  bool handled = false;
};

// The ordered systems a systems handler brings up.
class SystemsHandlingSequence : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<SystemsHandlingSequence>& type);

  // Every entry un-handled and its system reset, in order.
  void Reset();

  std::vector<SystemData> systemsToHandle;
};

}  // namespace Brenvik::Systems::Core::Handler
