// A whole level of the shipped game played headless by the built-in player at full strength:
// from the home page's tap to the level's end (level 0, seed 1), every frame on the fixed 1/60 s
// clock. Reported per level: the frames simulated, frames of simulation per CPU second, and how
// many times faster than real time the level runs (target: more than 60). Times are the main
// thread's CPU time of the frames, the bot's looking included; loading the data is not.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/ShippedBattlefield.h"
#include "bench/ThreadClock.h"
#include "engine/app/World.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/app/LevelLimit.h"
#include "game/autoplay/AutoplayPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level the bot has not finished by then (two hours of game) counts as stuck.
constexpr int kFrameLimit = 60 * 60 * 120;

struct LevelPlayed {
  int frames = 0;
  double seconds = 0.0;
};

// The frames of one level, and the CPU time they took (loading the data is not counted).
LevelPlayed PlayOneLevel() {
  engine::World world(1);
  bench_support::LoadShippedGame(world);
  world.AddModule<Brenvik::Autoplay::AutoplayPlayer>(world.Assets(), Brenvik::Autoplay::BotSkill::At(1.0f), 1u);
  world.AddModule<Brenvik::LevelLimit>(world, 1);
  world.Scenes().LoadSceneNow(0);
  LevelPlayed played;
  const double start = bench_support::ThreadSeconds();
  while (!world.EndRequested() && played.frames < kFrameLimit) {
    ++played.frames;
    world.RunFrame(kFrame, played.frames * static_cast<double>(kFrame));
  }
  played.seconds = bench_support::ThreadSeconds() - start;
  world.Quit();
  return played;
}

void FullLevelPlayedByTheBot(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("ironcourse-bench-autoplay-" + std::to_string(::getpid()));
  int frames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    // A fresh save each time: every level played is the first one.
    std::filesystem::remove_all(data);
    engine::AppDataDirectory::Configure(data);
    const LevelPlayed played = PlayOneLevel();
    frames = played.frames;
    seconds += played.seconds;
    state.SetIterationTime(played.seconds);
  }
  engine::AppDataDirectory::Configure(std::nullopt);
  std::filesystem::remove_all(data);
  const double perLevel = seconds / static_cast<double>(state.iterations());
  state.counters["frames"] = frames;
  state.counters["simulatedFps"] = frames / perLevel;
  state.counters["timesRealTime"] = frames * static_cast<double>(kFrame) / perLevel;
}
BENCHMARK(FullLevelPlayedByTheBot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
