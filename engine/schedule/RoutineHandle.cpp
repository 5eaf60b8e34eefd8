/*
 * Forwards each handle operation to the current scheduler, which looks the routine up by slot and
 * id. With no scheduler, the queries answer false and the commands do nothing, so a handle may
 * outlive the scheduler that issued it.
 */
#include "engine/schedule/RoutineHandle.h"

#include "engine/schedule/Scheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  const Scheduler* scheduler = Scheduler::CurrentOrNull();
  return scheduler != nullptr && scheduler->IsRunning(*this);
}

bool RoutineHandle::IsPaused() const {
  const Scheduler* scheduler = Scheduler::CurrentOrNull();
  return scheduler != nullptr && scheduler->IsPaused(*this);
}

void RoutineHandle::Pause() const {
  if (Scheduler* scheduler = Scheduler::CurrentOrNull()) scheduler->SetPaused(*this, true);
}

void RoutineHandle::Resume() const {
  if (Scheduler* scheduler = Scheduler::CurrentOrNull()) scheduler->SetPaused(*this, false);
}

void RoutineHandle::Kill() const {
  if (Scheduler* scheduler = Scheduler::CurrentOrNull()) scheduler->Kill(*this);
}

}  // namespace engine
