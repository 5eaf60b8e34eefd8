#pragma once

#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/schedule/Routine.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SystemsHandlingSequence.h"

namespace Brenvik::Systems::Core::Handler {

// Runs a sequence: in passes on the slow-update segment, it starts each system as soon as the
// systems it depends on report themselves initialised, and retries every INITIALIZER_DELAY seconds
// until every system has reported; then it raises its channel, once per run.
class SystemsHandler : public engine::SharedAsset {
 public:
  static constexpr float INITIALIZER_DELAY = 0.1f;

  static void Describe(engine::TypeBuilder<SystemsHandler>& type);

  // Starts a run: the sequence is reset and its first pass runs at once. A routine left running by
  // an earlier call is not stopped.
  void Handle();

  const std::vector<BrenvikSystem*>& SystemsHandled() const { return _systemsHandled; }

 private:
  engine::Routine HandlingRoutine();
  // Starts what can be started; true when it started something.
  bool Pass();
  void LogProgress() const;
  void LogWhatIsMissing() const;
  bool AllSystemsHandled() const;
  bool DependenciesInitialized(const SystemData& systemData) const;

  SystemsHandlingSequence* _sequence = nullptr;
  Events::SimpleEvent* _onAllSystemsHandled = nullptr;
  std::vector<BrenvikSystem*> _systemsHandled;
  std::vector<BrenvikSystem*> _systemsLeftToHandle;
};

}  // namespace Brenvik::Systems::Core::Handler
