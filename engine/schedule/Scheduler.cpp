/*
 * Runs timed routines step by step. Launch gives a routine a record slot, a fresh id and a place
 * in its segment's run order, then runs its first step at once. Later steps come from RunPass,
 * once per frame or slow-update tick: Step resumes the innermost coroutine, its wait calls back
 * into Suspend to record what it waits for, and AfterStep decides whether the routine goes on.
 * Ending clears the id immediately, but the slot stays in the run order until Compact frees it
 * after a pass.
 */
#include "engine/schedule/Scheduler.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/LogSink.h"
#include "engine/schedule/Waits.h"

namespace engine {
namespace {

Scheduler* gCurrent = nullptr;
float gSlowUpdateRate = Scheduler::kDefaultSlowUpdateRate;

// Frame times are sums of float steps; a wait that ends within this of a frame ends on it.
constexpr double kTimeTolerance = 1e-6;

// Ids are unique over the whole run, so a handle never names a routine of a later scheduler.
std::uint64_t NextRoutineId() {
  static std::uint64_t next = 0;
  return ++next;
}

Routine DelayedCall(float seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  action();
}

Routine RepeatedCall(float interval, std::function<void()> action) {
  // The body first runs inside Launch's Step, so this reads the clock of the call's own segment.
  // Due times build on each other, not on when the action ran: interval 0.5 from time 10 aims at
  // 10.5 and 11.0, even if a frame lands at 10.53.
  double due = RunningSegmentTime();
  for (;;) {
    due += interval;
    co_await WaitUntilTime(due);
    action();
  }
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "an unknown exception";
  }
}

}  // namespace

Scheduler::Scheduler() {
  if (gCurrent != nullptr) throw std::logic_error("only one scheduler may exist at a time");
  gCurrent = this;
  gSlowUpdateRate = kDefaultSlowUpdateRate;
  if (SceneRuntime* scenes = SceneRuntime::CurrentOrNull()) scenes->AddObserver(*this);
}

Scheduler::~Scheduler() {
  // Frame locals destroyed by End may still call the scheduler: closing_ makes Launch refuse new
  // routines with an empty handle, and gCurrent is cleared last so Current() keeps working
  // meanwhile.
  closing_ = true;
  for (std::uint32_t slot = 0; slot < records_.size(); ++slot) End(slot);
  if (SceneRuntime* scenes = SceneRuntime::CurrentOrNull()) scenes->RemoveObserver(*this);
  gCurrent = nullptr;
}

Scheduler& Scheduler::Current() {
  if (gCurrent == nullptr) throw std::logic_error("no scheduler is running");
  return *gCurrent;
}

Scheduler* Scheduler::CurrentOrNull() { return gCurrent; }

RoutineHandle Scheduler::Start(Routine routine, Segment segment) {
  return Current().Launch(std::move(routine), {}, true, segment);
}

RoutineHandle Scheduler::Start(Routine routine, const RoutineTie& tie, Segment segment) {
  return Current().Launch(std::move(routine), {tie}, true, segment);
}

RoutineHandle Scheduler::Start(Routine routine, std::initializer_list<RoutineTie> ties, Segment segment) {
  return Current().Launch(std::move(routine), ties, true, segment);
}

RoutineHandle Scheduler::CallDelayed(float seconds, std::function<void()> action, Segment segment) {
  return Current().Launch(DelayedCall(seconds, std::move(action)), {}, false, segment);
}

RoutineHandle Scheduler::CallDelayed(float seconds, std::function<void()> action, const RoutineTie& tie,
                                     Segment segment) {
  return Current().Launch(DelayedCall(seconds, std::move(action)), {tie}, false, segment);
}

RoutineHandle Scheduler::CallRepeating(float interval, std::function<void()> action, Segment segment) {
  return Current().Launch(RepeatedCall(interval, std::move(action)), {}, false, segment);
}

RoutineHandle Scheduler::CallRepeating(float interval, std::function<void()> action, const RoutineTie& tie,
                                       Segment segment) {
  return Current().Launch(RepeatedCall(interval, std::move(action)), {tie}, false, segment);
}

float Scheduler::SlowUpdateRate() { return gSlowUpdateRate; }

void Scheduler::SetSlowUpdateRate(float ticksPerSecond) {
  if (!(ticksPerSecond > 0.0f)) {
    LogSink::Error("The slow-update rate must be positive, not " + std::to_string(ticksPerSecond));
    return;
  }
  gSlowUpdateRate = ticksPerSecond;
}

// Only moves the clock; RunFrame does the resuming. A routine that suspends between the two in
// frame 5 records pass 5, so it resumes in frame 6 at the earliest.
void Scheduler::BeginFrame(double gameTime, std::int64_t frame) {
  Clock& clock = ClockOf(Segment::PerFrame);
  clock.time = gameTime;
  clock.pass = frame;
}

void Scheduler::RunFrame() { RunPass(Segment::PerFrame); }

// The first tick time counts from 0, later ones from the last tick. At 5 ticks per second with the
// last tick at 1.0, game time 1.5 gives next = 1.2; one whole period fits in the remaining 0.3, so
// a single tick runs, stamped 1.4.
void Scheduler::RunSlowUpdate(double gameTime) {
  Clock& clock = ClockOf(Segment::SlowUpdate);
  const double period = 1.0 / gSlowUpdateRate;
  const double next = ticked_ ? clock.time + period : 0.0;
  if (gameTime + kTimeTolerance < next) return;
  // A frame longer than a period makes one tick, at the latest tick time it has reached.
  clock.time = next + std::floor((gameTime + kTimeTolerance - next) / period) * period;
  ++clock.pass;
  ticked_ = true;
  RunPass(Segment::SlowUpdate);
}

RoutineHandle Scheduler::Launch(Routine routine, std::vector<RoutineTie> ties, bool endsWhenInactive, Segment segment) {
  if (closing_ || !routine) return {};
  const std::uint32_t slot = Allocate();
  Record& record = records_[slot];
  record.id = NextRoutineId();
  record.root = routine.Release();
  record.resumePoint = record.root;
  record.ties = std::move(ties);
  for (const RoutineTie& tie : record.ties) ties_.Tie(tie.Handle());
  record.endsWhenInactive = endsWhenInactive;
  record.segment = segment;
  ++runningCount_;
  order_[static_cast<int>(segment)].push_back(slot);
  const RoutineHandle handle(slot, record.id);
  // The routine ends before any of its body runs. The returned handle is not empty, but its id no
  // longer matches, so it reads as not running.
  if (!TiesHold(record)) {
    End(slot);
    return handle;
  }
  Step(slot);
  return handle;
}

std::uint32_t Scheduler::Allocate() {
  if (freeSlots_.empty()) {
    records_.emplace_back();
    return static_cast<std::uint32_t>(records_.size() - 1);
  }
  const std::uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  records_[slot] = Record{};
  return slot;
}

// A step may start another routine, whose first step nests inside this one, so runningSlot_ is
// saved and restored to book waits on the right record. One resume can also cross several
// coroutines, as an inner one that ends hands control to its awaiter.
void Scheduler::Step(std::uint32_t slot) {
  Record& record = records_[slot];
  record.running = true;
  record.suspended = false;
  const std::coroutine_handle<> point = record.resumePoint;
  const std::uint32_t outer = std::exchange(runningSlot_, slot);
  point.resume();
  runningSlot_ = outer;
  AfterStep(slot);
}

// Completion is tested first, so a killed routine that then throws is still logged. Ties are
// tested again after the step because it may have destroyed or deactivated its own object.
void Scheduler::AfterStep(std::uint32_t slot) {
  Record& record = records_[slot];
  record.running = false;
  if (record.root.done()) {
    if (const std::exception_ptr error = record.root.promise().error) {
      Fail(slot, error);
    } else {
      End(slot);
    }
  } else if (!record.suspended) {
    Fail(slot, std::make_exception_ptr(std::logic_error("it awaited something that is not a routine wait")));
  } else if (record.killed || !TiesHold(record)) {
    End(slot);
  }
}

void Scheduler::RunPass(Segment segment) {
  std::vector<std::uint32_t>& order = order_[static_cast<int>(segment)];
  // Routines started during the pass have run their first step already; they wait for the next.
  const std::size_t count = order.size();
  // Indexed, because a step may start routines and grow the list, which could invalidate
  // iterators.
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = order[i];
    const Record& record = records_[slot];
    if (record.id == 0) continue;
    // Ties are tested before the pause flag, so a paused routine still ends with its object.
    if (!TiesHold(record)) {
      End(slot);
    } else if (!record.paused && IsDue(slot)) {
      Step(slot);
    }
  }
  Compact(segment);
}

// May end the routine: a condition that throws goes to Fail, and the false returned then keeps
// RunPass from resuming a destroyed frame.
bool Scheduler::IsDue(std::uint32_t slot) {
  Record& record = records_[slot];
  const Clock& clock = ClockOf(record.segment);
  if (clock.pass <= record.waitPass) return false;
  switch (record.wait.kind) {
    case RoutineWait::Kind::NextPass:
      return true;
    case RoutineWait::Kind::Seconds:
    case RoutineWait::Kind::UntilTime:
      return clock.time + kTimeTolerance >= record.until;
    case RoutineWait::Kind::Condition:
      break;
  }
  try {
    return record.wait.test(record.wait.context);
  } catch (...) {
    Fail(slot, std::current_exception());
    return false;
  }
}

bool Scheduler::TiesHold(const Record& record) const {
  for (const RoutineTie& tie : record.ties) {
    if (!(record.endsWhenInactive ? tie.ExistsAndActive() : tie.Exists())) return false;
  }
  return true;
}

void Scheduler::Suspend(std::coroutine_handle<> leaf, const RoutineWait& wait) {
  if (runningSlot_ == kNoSlot) throw std::logic_error("a routine wait was awaited outside the scheduler");
  Record& record = records_[runningSlot_];
  const Clock& clock = ClockOf(record.segment);
  record.resumePoint = leaf;
  record.wait = wait;
  record.waitPass = clock.pass;
  // Seconds count from the segment's clock, which for slow updates stands at the last tick. With
  // ticks every 0.2 and the last at 1.4, a 0.2 wait begun at game time 1.55 is due at 1.6.
  record.until = wait.kind == RoutineWait::Kind::Seconds ? clock.time + wait.seconds : wait.time;
  record.suspended = true;
}

void Scheduler::Fail(std::uint32_t slot, const std::exception_ptr& error) {
  const Record& record = records_[slot];
  // The owner must be read before End, which clears the ties.
  const SceneObject* owner = record.ties.empty() ? nullptr : record.ties.front().Owner();
  const std::string where = owner != nullptr ? " tied to \"" + owner->HierarchyPath() + "\"" : "";
  LogSink::Error("A routine" + where + " failed: " + Describe(error));
  End(slot);
}

void Scheduler::End(std::uint32_t slot) {
  Record& record = records_[slot];
  if (record.id == 0) return;
  // Clearing the id first makes handles to the routine stale and turns a nested End of this slot
  // into a no-op. The slot is left for Compact to free, because the run order still lists it and
  // reusing it now would list it twice.
  record.id = 0;
  --runningCount_;
  for (const RoutineTie& tie : record.ties) ties_.Untie(tie.Handle());
  record.ties.clear();
  // The frame's locals are destroyed here, and their destructors may call the scheduler.
  if (const Routine::Handle root = std::exchange(record.root, {})) root.destroy();
}

void Scheduler::EndTiedTo(const Object& object) {
  if (!ties_.AnyTiedTo(object.Handle())) return;
  for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
    const Record& record = records_[slot];
    if (record.id == 0) continue;
    for (const RoutineTie& tie : record.ties) {
      if (tie.Holds(object)) {
        // Kill rather than End, because the routine may be destroying the object from its own
        // step. The loop must stop here, since ending clears the ties it is walking.
        Kill(RoutineHandle(slot, record.id));
        break;
      }
    }
  }
}

void Scheduler::OnObjectDestroyed(SceneObject& object) { EndTiedTo(object); }

void Scheduler::OnComponentDestroyed(Component& component) { EndTiedTo(component); }

void Scheduler::Compact(Segment segment) {
  std::vector<std::uint32_t>& order = order_[static_cast<int>(segment)];
  std::size_t kept = 0;
  for (const std::uint32_t slot : order) {
    if (records_[slot].id != 0) {
      order[kept++] = slot;
    } else {
      freeSlots_.push_back(slot);
    }
  }
  order.resize(kept);
}

Scheduler::Record* Scheduler::Find(const RoutineHandle& handle) {
  return const_cast<Record*>(std::as_const(*this).Find(handle));
}

const Scheduler::Record* Scheduler::Find(const RoutineHandle& handle) const {
  // Ended records also have id 0, so without this test an empty handle would match an ended record
  // in slot 0.
  if (handle.id_ == 0 || handle.slot_ >= records_.size()) return nullptr;
  const Record& record = records_[handle.slot_];
  return record.id == handle.id_ ? &record : nullptr;
}

bool Scheduler::IsRunning(const RoutineHandle& handle) const {
  const Record* record = Find(handle);
  return record != nullptr && !record->killed;
}

bool Scheduler::IsPaused(const RoutineHandle& handle) const {
  const Record* record = Find(handle);
  return record != nullptr && !record->killed && record->paused;
}

// Resuming shifts the deadline by the time spent paused: due at 10, paused at 7 and resumed at 12,
// the routine becomes due at 15, with the same 3 seconds left. Pausing twice returns early and
// keeps the first pausedAt.
void Scheduler::SetPaused(const RoutineHandle& handle, bool paused) {
  Record* record = Find(handle);
  if (record == nullptr || record->paused == paused) return;
  const double now = ClockOf(record->segment).time;
  record->paused = paused;
  if (paused) {
    record->pausedAt = now;
  } else {
    record->until += now - record->pausedAt;
  }
}

void Scheduler::Kill(const RoutineHandle& handle) {
  Record* record = Find(handle);
  if (record == nullptr) return;
  // A coroutine frame must not be destroyed while it executes, so the kill is only noted here and
  // AfterStep carries it out.
  if (record->running) {
    record->killed = true;
  } else {
    End(handle.slot_);
  }
}

void SuspendRunningRoutine(std::coroutine_handle<> leaf, const RoutineWait& wait) {
  Scheduler::Current().Suspend(leaf, wait);
}

double RunningSegmentTime() {
  Scheduler& scheduler = Scheduler::Current();
  // Outside a step there is no running segment to ask, so the per-frame clock answers.
  if (scheduler.runningSlot_ == Scheduler::kNoSlot) return scheduler.ClockOf(Segment::PerFrame).time;
  return scheduler.ClockOf(scheduler.records_[scheduler.runningSlot_].segment).time;
}

}  // namespace engine
