#pragma once

#include <cstdint>

namespace engine {

// A handle to a started routine or call. An empty handle, or one whose routine has ended, does
// nothing and reads as not running. Killing a routine from inside its own step is safe: the
// step goes on to its next wait (or its end) and the routine ends there.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // Started and neither ended nor killed; a paused routine is still running.
  bool IsRunning() const;
  bool IsPaused() const;
  // A paused routine keeps its place: time spent paused does not count towards its wait.
  void Pause() const;
  void Resume() const;
  void Kill() const;

 private:
  friend class Scheduler;
  RoutineHandle(std::uint32_t slot, std::uint64_t id) : slot_(slot), id_(id) {}

  std::uint32_t slot_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
