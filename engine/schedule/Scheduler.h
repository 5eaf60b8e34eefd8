#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/TiesPerObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/schedule/RoutineTie.h"
#include "engine/schedule/RoutineWait.h"

namespace engine {

// Where a routine runs. The per-frame segment passes once a frame, after the components' Update,
// on the frame's scaled game time. The slow-update segment ticks at a fixed rate of scaled game
// time (SlowUpdateRate() ticks per second), after the components' LateUpdate; its clock reads
// the time of its latest tick, so its waits end on its ticks.
enum class Segment : std::uint8_t { PerFrame, SlowUpdate };

// Runs the timed routines and the delayed and repeated calls of the game. One exists at a time
// (the scheduler module's); the static calls below go to it.
//
// Within a pass, routines resume in the order in which they were started. Starting a routine
// runs its first step at once, inside the call. A routine that throws is reported in the log and
// ends; the others go on. Routines end at once when what they are tied to is destroyed (the
// scheduler hears it from the scene runtime) and, before any pass, when it is inactive.
class Scheduler final : public SceneObserver {
 public:
  static constexpr float kDefaultSlowUpdateRate = 7.0f;

  Scheduler();
  ~Scheduler() override;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler& Current();
  static Scheduler* CurrentOrNull();

  static RoutineHandle Start(Routine routine, Segment segment = Segment::PerFrame);
  // Tied to one or several objects: it ends when any of them is destroyed or becomes inactive.
  // Tied to something already gone or inactive, it does not start at all.
  static RoutineHandle Start(Routine routine, const RoutineTie& tie, Segment segment = Segment::PerFrame);
  static RoutineHandle Start(Routine routine, std::initializer_list<RoutineTie> ties,
                             Segment segment = Segment::PerFrame);

  // Calls `action` once after `seconds`. Tied, it is skipped once the object is destroyed
  // (an inactive object does not matter).
  static RoutineHandle CallDelayed(float seconds, std::function<void()> action, Segment segment = Segment::PerFrame);
  static RoutineHandle CallDelayed(float seconds, std::function<void()> action, const RoutineTie& tie,
                                   Segment segment = Segment::PerFrame);
  // Calls `action` every `interval` seconds, the first time after one interval, until killed.
  // The k-th call is due k intervals after the start, so the cadence does not drift with the
  // frame rate. Tied, it stops once the object is destroyed.
  static RoutineHandle CallRepeating(float interval, std::function<void()> action, Segment segment = Segment::PerFrame);
  static RoutineHandle CallRepeating(float interval, std::function<void()> action, const RoutineTie& tie,
                                     Segment segment = Segment::PerFrame);

  // Ticks per second of the slow-update segment: a game-wide setting (the project file's
  // "scheduler" section), back to the default whenever a scheduler is created.
  static float SlowUpdateRate();
  // Rates that are not positive are refused with an error in the log.
  static void SetSlowUpdateRate(float ticksPerSecond);

  // The frame loop's side: the per-frame clock, the per-frame pass and the slow-update tick.
  void BeginFrame(double gameTime, std::int64_t frame);
  void RunFrame();
  void RunSlowUpdate(double gameTime);
  std::size_t RunningCount() const { return runningCount_; }

  void OnObjectDestroyed(SceneObject& object) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  friend class RoutineHandle;
  friend void SuspendRunningRoutine(std::coroutine_handle<> leaf, const RoutineWait& wait);
  friend double RunningSegmentTime();

  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  struct Clock {
    double time = 0.0;
    std::int64_t pass = 0;
  };
  struct Record {
    std::uint64_t id = 0;  // 0: ended (the slot is freed at the next compaction)
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    std::vector<RoutineTie> ties;
    RoutineWait wait;
    double until = 0.0;
    double pausedAt = 0.0;
    std::int64_t waitPass = 0;
    Segment segment = Segment::PerFrame;
    bool endsWhenInactive = true;
    bool paused = false;
    bool killed = false;
    bool running = false;
    bool suspended = false;
  };

  RoutineHandle Launch(Routine routine, std::vector<RoutineTie> ties, bool endsWhenInactive, Segment segment);
  std::uint32_t Allocate();
  void Step(std::uint32_t slot);
  void AfterStep(std::uint32_t slot);
  void RunPass(Segment segment);
  bool IsDue(std::uint32_t slot);
  bool TiesHold(const Record& record) const;
  void Suspend(std::coroutine_handle<> leaf, const RoutineWait& wait);
  void Fail(std::uint32_t slot, const std::exception_ptr& error);
  void End(std::uint32_t slot);
  void EndTiedTo(const Object& object);
  void Compact(Segment segment);
  Record* Find(const RoutineHandle& handle);
  const Record* Find(const RoutineHandle& handle) const;
  Clock& ClockOf(Segment segment) { return clocks_[static_cast<int>(segment)]; }

  bool IsRunning(const RoutineHandle& handle) const;
  bool IsPaused(const RoutineHandle& handle) const;
  void SetPaused(const RoutineHandle& handle, bool paused);
  void Kill(const RoutineHandle& handle);

  std::vector<Record> records_;
  // Running routines by the objects they are tied to.
  TiesPerObject ties_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> order_[2];
  Clock clocks_[2];
  bool ticked_ = false;
  bool closing_ = false;
  std::uint32_t runningSlot_ = kNoSlot;
  std::size_t runningCount_ = 0;
};

}  // namespace engine
