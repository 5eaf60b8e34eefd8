#pragma once

#include <ctime>

namespace bench_support {

// Seconds of CPU time this thread has used: a frame's cost without the time other processes on a
// shared machine took from it.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench_support
