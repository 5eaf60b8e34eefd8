#pragma once

#include <coroutine>
#include <utility>

#include "engine/schedule/RoutineWait.h"

namespace engine {

// The things a routine can wait for: `co_await engine::NextFrame();`,
// `co_await engine::WaitForSeconds(0.1f);`, `co_await engine::WaitUntil([&] { return done; });`.
// A wait never ends within the pass that began it: the routine resumes in a later frame (or a
// later tick of the slow-update segment).

// One pass of the routine's segment: the next frame, or the next slow-update tick.
class [[nodiscard]] NextFrame {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> leaf) const { SuspendRunningRoutine(leaf, {}); }
  void await_resume() const noexcept {}
};

// Seconds of the segment's clock (scaled game time). The routine resumes on the first pass whose
// time has reached the end of the wait.
class [[nodiscard]] WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> leaf) const {
    SuspendRunningRoutine(leaf, {.kind = RoutineWait::Kind::Seconds, .seconds = seconds_});
  }
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// Until the segment's clock reaches an absolute time (RunningSegmentTime() tells the current one).
class [[nodiscard]] WaitUntilTime {
 public:
  explicit WaitUntilTime(double time) : time_(time) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> leaf) const {
    SuspendRunningRoutine(leaf, {.kind = RoutineWait::Kind::UntilTime, .time = time_});
  }
  void await_resume() const noexcept {}

 private:
  double time_;
};

// Until `condition()` returns true. It is tested at once (a condition that already holds does not
// wait), then once per pass.
template <class Condition>
class [[nodiscard]] WaitUntil {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
  bool await_ready() { return static_cast<bool>(condition_()); }
  void await_suspend(std::coroutine_handle<> leaf) const {
    SuspendRunningRoutine(leaf, {.kind = RoutineWait::Kind::Condition, .test = &Test, .context = this});
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(const void* self) {
    return static_cast<bool>(static_cast<const WaitUntil*>(self)->condition_());
  }

  mutable Condition condition_;
};

}  // namespace engine
