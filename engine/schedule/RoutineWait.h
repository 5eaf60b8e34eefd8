#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

// What a suspended routine waits for. The awaitables of Waits.h fill it in; the scheduler reads it.
struct RoutineWait {
  enum class Kind : std::uint8_t {
    NextPass,   // the next pass of the routine's segment
    Seconds,    // `seconds` of the segment's clock from now
    UntilTime,  // the segment's clock reaching `time`
    Condition,  // `test(context)` returning true
  };

  Kind kind = Kind::NextPass;
  double seconds = 0.0;
  double time = 0.0;
  bool (*test)(const void* context) = nullptr;
  const void* context = nullptr;
};

// Suspends the routine the scheduler is running; `leaf` is the innermost coroutine of its
// chain, the one to resume when the wait is over.
void SuspendRunningRoutine(std::coroutine_handle<> leaf, const RoutineWait& wait);
// The clock of the running routine's segment, in seconds.
double RunningSegmentTime();

}  // namespace engine
