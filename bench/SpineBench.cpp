// Costs of the game's spine: raising a channel, writing a variable, queueing work for the main
// thread from other threads, and one save of the stored variables.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/core/Object.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/core/Dispatcher.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/progress/DataFiles.h"
#include "game/progress/StoredGameData.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;

struct Listener {
  int heard = 0;
  void Heard() { ++heard; }
};

// Subscribers that are engine objects, as components are: each call also checks that they exist.
struct ObjectListener : engine::Object {
  int heard = 0;
  void Heard() { ++heard; }
};

template <class Subscriber>
void RaiseWithTenSubscribers(benchmark::State& state) {
  SimpleEvent channel;
  std::vector<Subscriber> listeners(10);
  for (Subscriber& listener : listeners) channel.Subscribe(&listener, &Subscriber::Heard);
  for (auto _ : state) channel.Invoke();
  benchmark::DoNotOptimize(listeners.front().heard);
}
BENCHMARK_TEMPLATE(RaiseWithTenSubscribers, Listener);
BENCHMARK_TEMPLATE(RaiseWithTenSubscribers, ObjectListener);

void VariableWriteWithTenObservers(benchmark::State& state) {
  IntVariable variable;
  std::vector<Listener> observers(10);
  for (Listener& observer : observers) variable.onValueChanged.Add(&observer, &Listener::Heard);
  int value = 0;
  for (auto _ : state) variable.SetValue(++value);
  benchmark::DoNotOptimize(observers.front().heard);
}
BENCHMARK(VariableWriteWithTenObservers);

// Four threads queue 1,000 actions each; the main thread drains them in its frame.
void RunOnMainFromFourThreads(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::World world;
  engine::AddEngineModules(world, {.headless = true});
  world.Assets().EnableAssets();
  engine::SceneObject::Create("App").AddComponent<Brenvik::Systems::Utility::Dispatcher>();
  int ran = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&ran] {
        for (int i = 0; i < 1000; ++i) Brenvik::Systems::Utility::Dispatcher::RunOnMain([&ran] { ++ran; });
      });
    }
    for (std::thread& thread : threads) thread.join();
    world.RunFrame(1.0f / 60.0f, 0.0);
  }
  state.SetItemsProcessed(state.iterations() * 4000);
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(RunOnMainFromFourThreads)->Unit(benchmark::kMillisecond);

// Formatting the five stored variables and replacing the file durably (flushed to the disk).
void SaveStoredVariables(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "ironcourse-save-bench";
  engine::AppDataDirectory::Configure(folder);
  std::vector<std::unique_ptr<IntVariable>> variables;
  StoredGameData data;
  for (int i = 0; i < 5; ++i) {
    variables.push_back(std::make_unique<IntVariable>());
    variables.back()->SetName("Stored" + std::to_string(i));
    data._dataVariables.push_back(variables.back().get());
  }
  for (auto _ : state) Brenvik::DataFiles::Write("data.pv", data.Save());
  std::filesystem::remove_all(folder);
  engine::AppDataDirectory::Configure(std::nullopt);
}
BENCHMARK(SaveStoredVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
