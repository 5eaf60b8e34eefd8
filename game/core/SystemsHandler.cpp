/*
 * Brings systems up by polling their state, not by listening for their reports. Handle resets the
 * sequence, rebuilds the progress lists and starts a routine; the routine makes one pass, then
 * either raises the channel and ends, or waits and starts a fresh routine. Two facts steer it:
 * `handled` says that Initialize was called, IsInitialized that the system is ready, and only the
 * second satisfies dependents or ends the run. The progress lists feed the log and SystemsHandled
 * and decide nothing.
 */
#include "game/core/SystemsHandler.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::Core::Handler {
namespace {

using Utility::Log;

std::string JoinedNames(const std::vector<BrenvikSystem*>& systems) {
  std::string names;
  for (const BrenvikSystem* system : systems) {
    if (!names.empty()) names += ", ";
    names += system->Name();
  }
  return names;
}

}  // namespace

void SystemData::Describe(engine::TypeBuilder<SystemData>& type) {
  type.RequiredField("system", &SystemData::system).Field("dependentSystems", &SystemData::dependentSystems);
}

void SystemsHandlingSequence::Describe(engine::TypeBuilder<SystemsHandlingSequence>& type) {
  type.Field("systemsToHandle", &SystemsHandlingSequence::systemsToHandle);
}

void SystemsHandlingSequence::Reset() {
  for (SystemData& entry : systemsToHandle) {
    // Pass skips entries with this flag set, so without the reset a second run would start
    // nothing.
    entry.handled = false;
    if (entry.system != nullptr) entry.system->Reset();
  }
}

void SystemsHandler::Describe(engine::TypeBuilder<SystemsHandler>& type) {
  type.RequiredField("_sequence", &SystemsHandler::_sequence)
      .Field("_onAllSystemsHandled", &SystemsHandler::_onAllSystemsHandled);
  type.Method("Handle", &SystemsHandler::Handle);
}

void SystemsHandler::Handle() {
  if (_sequence != nullptr) _sequence->Reset();
  _systemsHandled.clear();
  _systemsLeftToHandle.clear();
  if (_sequence != nullptr) {
    for (const SystemData& entry : _sequence->systemsToHandle) _systemsLeftToHandle.push_back(entry.system);
  }
  engine::Scheduler::Start(HandlingRoutine(), engine::Segment::SlowUpdate);
}

engine::Routine SystemsHandler::HandlingRoutine() {
  // Progress is logged only when the pass started something, so rounds spent waiting add just the
  // list of what is missing.
  if (Pass()) LogProgress();
  // Tested after the pass, so if every system reports inside Initialize the run ends here without
  // a wait.
  if (AllSystemsHandled()) {
    Log::Message("<color=#FFFF00>ALL systems handled!</color>");
    if (_onAllSystemsHandled != nullptr) _onAllSystemsHandled->Invoke();
    co_return;
  }
  LogWhatIsMissing();
  co_await engine::WaitForSeconds(INITIALIZER_DELAY);
  engine::Scheduler::Start(HandlingRoutine(), engine::Segment::SlowUpdate);
}

bool SystemsHandler::Pass() {
  if (_sequence == nullptr) return false;
  bool started = false;
  // Entries are visited once, in sequence order. If B depends on A and A reports inside
  // Initialize, B starts in this same pass when listed after A, but only in the next one, 0.1
  // seconds later, when listed before it.
  for (SystemData& entry : _sequence->systemsToHandle) {
    if (entry.handled || entry.system == nullptr) continue;
    if (!entry.dependentSystems.empty() && !DependenciesInitialized(entry)) continue;
    try {
      entry.system->Initialize();
    } catch (const std::exception& error) {
      // Counted as started: like a system that never reports, it keeps the handler retrying.
      Log::Error("System " + entry.system->Name() + " failed to initialize: " + error.what());
    }
    // Set after a failure too, so Initialize is called at most once per entry in a run.
    entry.handled = true;
    _systemsHandled.push_back(entry.system);
    std::erase(_systemsLeftToHandle, entry.system);
    started = true;
  }
  return started;
}

void SystemsHandler::LogProgress() const {
  Log::Message("<color=#00FF00>Brenvik.Systems.Core.Handler.SystemsHandler: " + std::to_string(_systemsHandled.size()) +
               " systems.</color>\n<color=#FF0000>Left to handle: (" + std::to_string(_systemsLeftToHandle.size()) +
               ")=[" + JoinedNames(_systemsLeftToHandle) + "]</color>");
}

void SystemsHandler::LogWhatIsMissing() const {
  Log::Message("Rerun loop because systems uninitialized");
  for (const SystemData& entry : _sequence->systemsToHandle) {
    // Readiness is what counts here, so a system that was started but has not reported yet is
    // listed as well.
    if (entry.system == nullptr || entry.system->IsInitialized()) continue;
    Log::Message(entry.system->Name() + " - is NOT Initialized");
    for (const BrenvikSystem* dependency : entry.dependentSystems) {
      if (dependency != nullptr) Log::Message(" Dependency{0} - {1}", "", 0, dependency->Name(), dependency->IsInitialized());
    }
  }
}

bool SystemsHandler::AllSystemsHandled() const {
  if (_sequence == nullptr) return false;
  // True for an empty sequence, whose run therefore ends in its first round.
  return std::all_of(_sequence->systemsToHandle.begin(), _sequence->systemsToHandle.end(),
                     [](const SystemData& entry) { return entry.system != nullptr && entry.system->IsInitialized(); });
}

bool SystemsHandler::DependenciesInitialized(const SystemData& systemData) const {
  for (const BrenvikSystem* dependency : systemData.dependentSystems) {
    // An unset dependency counts as met. The search stops at the first one not ready, so the log
    // names one blocker per check.
    if (dependency != nullptr && !dependency->IsInitialized()) {
      Log::Message("System not initialized: " + dependency->Name());
      return false;
    }
  }
  return true;
}

IRONCOURSE_TYPE(SystemsHandlingSequence, engine::SharedAsset);
IRONCOURSE_TYPE(SystemsHandler, engine::SharedAsset);

}  // namespace Brenvik::Systems::Core::Handler
