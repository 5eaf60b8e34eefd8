// 10,000 float tweens updated once a frame, against the limit: the tight loop a game would write by
// hand for the same values (float clock, reciprocal of the duration kept, the curve compiled in).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween of a run ends: every frame updates all of them.
constexpr float kDuration = 1.0e6f;
constexpr engine::Ease kEase = engine::Ease::OutQuad;

float EndOf(std::size_t index) { return static_cast<float>(index % 97) + 1.0f; }

// What a game would write without tweens, written for speed: its own float clock, start, change
// and reciprocal of the duration per value, and the one curve it uses known when compiling.
class TightLoop {
 public:
  explicit TightLoop(std::size_t count) : values_(count, 0.0f), states_(count) {
    for (std::size_t i = 0; i < count; ++i) {
      states_[i] = {0.0f, EndOf(i), 1.0f / (kDuration + static_cast<float>(i)), 0.0f};
    }
  }

  void Step(float delta) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
      State& state = states_[i];
      state.elapsed += delta;
      const float t = std::min(state.elapsed * state.inverseDuration, 1.0f);
      values_[i] = state.start + state.change * engine::EaseAt<kEase>(t);
    }
  }

  const std::vector<float>& Values() const { return values_; }

 private:
  struct State {
    float start;
    float change;
    float inverseDuration;
    float elapsed;
  };
  std::vector<float> values_;
  std::vector<State> states_;
};

class FieldTweens {
 public:
  explicit FieldTweens(std::size_t count) : values_(count, 0.0f) {
    for (std::size_t i = 0; i < count; ++i) {
      engine::Tweens::To(values_[i], EndOf(i), kDuration + static_cast<float>(i)).SetEase(kEase);
    }
  }

  void Step(float delta) { runner_.Update(delta, delta); }
  const std::vector<float>& Values() const { return values_; }

 private:
  engine::TweenRunner runner_;
  std::vector<float> values_;
};

void TightEasingLoop(benchmark::State& state) {
  TightLoop raw(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    raw.Step(kFrame);
    benchmark::DoNotOptimize(raw.Values().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TightEasingLoop)->Arg(10000);

void FloatFieldTweens(benchmark::State& state) {
  FieldTweens tweens(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    tweens.Step(kFrame);
    benchmark::DoNotOptimize(tweens.Values().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatFieldTweens)->Arg(10000);

void FloatAccessorTweens(benchmark::State& state) {
  engine::TweenRunner runner;
  std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
  for (std::size_t i = 0; i < values.size(); ++i) {
    float* value = &values[i];
    engine::Tweens::To<float>([value] { return *value; }, [value](float next) { *value = next; }, EndOf(i), kDuration)
        .SetEase(kEase);
  }
  for (auto _ : state) {
    runner.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatAccessorTweens)->Arg(10000);

// Both in one run, frame by frame, with their ratio as a counter (the target is at most 1.5).
void FloatTweensAgainstRawLoop(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TightLoop raw(count);
  FieldTweens tweens(count);
  std::chrono::duration<double> rawTime{0.0};
  std::chrono::duration<double> tweenTime{0.0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    raw.Step(kFrame);
    benchmark::DoNotOptimize(raw.Values().data());
    const auto middle = std::chrono::steady_clock::now();
    tweens.Step(kFrame);
    benchmark::DoNotOptimize(tweens.Values().data());
    const auto end = std::chrono::steady_clock::now();
    rawTime += middle - start;
    tweenTime += end - middle;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["raw_us"] = rawTime.count() / frames * 1e6;
  state.counters["tweens_us"] = tweenTime.count() / frames * 1e6;
  state.counters["ratio"] = tweenTime.count() / rawTime.count();
}
BENCHMARK(FloatTweensAgainstRawLoop)->Arg(1000)->Arg(10000);

}  // namespace
