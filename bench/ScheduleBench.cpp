// 10,000 timed routines waiting on seconds, and 10,000 resumed every frame.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"

namespace {

// Both benchmarks go through RunFrames, which starts the requested number of endless coroutines
// and then advances a simulated clock by kFrame per iteration. Each coroutine adds to one shared
// counter whenever it is resumed.
constexpr double kFrame = 1.0 / 60.0;

// Never returns, and keeps a reference to the caller's counter, which must outlive every resume.
engine::Routine WaitOnSeconds(float seconds, std::int64_t& resumes) {
  for (;;) {
    co_await engine::WaitForSeconds(seconds);
    ++resumes;
  }
}

engine::Routine EveryFrame(std::int64_t& resumes) {
  for (;;) {
    co_await engine::NextFrame();
    ++resumes;
  }
}

template <class Start>
void RunFrames(benchmark::State& state, Start start) {
  engine::Scheduler scheduler;
  std::int64_t resumes = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) start(i, resumes);
  double time = 0.0;
  std::int64_t frame = 0;
  for (auto _ : state) {
    time += kFrame;
    // The time is moved on before RunFrame, so waits are judged against the new frame.
    scheduler.BeginFrame(time, ++frame);
    scheduler.RunFrame();
  }
  benchmark::DoNotOptimize(resumes);
  state.counters["resumes_per_frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoutinesWaitingOnSeconds(benchmark::State& state) {
  // Waits of 0.1 to 1 s: most routines only have their time checked in a frame.
  RunFrames(state, [](std::int64_t i, std::int64_t& resumes) {
    // Spreads the wake-ups over frames: i = 0 waits 0.1 s, i = 8999 waits 0.9999 s, and i = 9000
    // wraps round to 0.1 s.
    engine::Scheduler::Start(WaitOnSeconds(0.1f + 0.0001f * static_cast<float>(i % 9000), resumes));
  });
}
BENCHMARK(RoutinesWaitingOnSeconds)->Arg(10000);

void RoutinesResumedEveryFrame(benchmark::State& state) {
  RunFrames(state, [](std::int64_t, std::int64_t& resumes) { engine::Scheduler::Start(EveryFrame(resumes)); });
}
BENCHMARK(RoutinesResumedEveryFrame)->Arg(10000);

}  // namespace
