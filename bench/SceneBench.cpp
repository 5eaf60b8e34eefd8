// Costs of the scene graph: instantiating and destroying from a template, looking up components,
// and the per-frame cost of components with empty callbacks.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/World.h"
#include "engine/assets/Template.h"
#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"

namespace {

using engine::SceneObject;

// Four benchmarks, each building its own engine::World before the timed loop, so set-up stays out
// of the figures. Three of them load the same inline JSON template through SoldierTemplate and
// then spawn, destroy or search its copies; the fourth skips the template and runs whole frames
// over objects that carry a bare Ticker. Marker is filler that a search must pass over, and Target
// is what the searches look for.
class Ticker final : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};
class Marker final : public engine::Component {};
class Target final : public engine::Component {};
IRONCOURSE_TYPE(Ticker, engine::Component);
IRONCOURSE_TYPE(Marker, engine::Component);
IRONCOURSE_TYPE(Target, engine::Component);

// A soldier-sized template: a root with three components and two children with one each.
const engine::Template& SoldierTemplate(engine::World& world) {
  engine::AssetDatabase::Sources sources;
  sources.templates.emplace("Soldier", std::make_pair("templates/Soldier.json", engine::ParseJson(R"({
      "name": "Soldier",
      "components": [{"type": "Marker"}, {"type": "Marker"}, {"type": "Target"}],
      "children": [{"name": "Body", "components": [{"type": "Marker"}]},
                   {"name": "Gun", "transform": {"position": [0, 1, 0.5]}, "components": [{"type": "Marker"}]}]
    })",
                                                                                                  "Soldier")));
  world.Assets().Load(std::move(sources));
  world.Assets().EnableAssets();
  // The result is dereferenced unchecked, so this name must match the key emplaced above.
  return *world.Assets().FindTemplate("Soldier");
}

void InstantiateAndDestroy10k(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::World world;
  const engine::Template& soldier = SoldierTemplate(world);
  std::vector<SceneObject*> spawned;
  // Room for a full batch up front keeps vector growth out of the timing; clear() below retains
  // that capacity.
  spawned.reserve(10000);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) spawned.push_back(&engine::Instantiate(soldier));
    for (SceneObject* object : spawned) engine::Destroy(object);
    // Timed on purpose: whatever Destroy leaves for the end of the frame counts in the same
    // iteration.
    world.Scenes().EndOfFrame();
    spawned.clear();
  }
  // Each copy is three objects: the root, Body and Gun. At 20 ms an iteration, 30,000 / 0.02 gives
  // 1.5 million objects/s.
  state.counters["objects/s"] = benchmark::Counter(10000.0 * 3, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(InstantiateAndDestroy10k)->Unit(benchmark::kMillisecond);

void GetComponent(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::World world;
  SceneObject& object = engine::Instantiate(SoldierTemplate(world));
  // Target is listed last on the root, behind two Markers.
  for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Target>());
}
BENCHMARK(GetComponent);

// The match sits on the first of a thousand children: the search ends there.
void GetComponentInChildrenFindsTheFirst(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::World world;
  const engine::Template& soldier = SoldierTemplate(world);
  SceneObject& army = SceneObject::Create("Army");
  // Army itself has no Target, but every soldier's root does.
  for (int i = 0; i < 1000; ++i) engine::Instantiate(soldier, &army.GetTransform());
  for (auto _ : state) benchmark::DoNotOptimize(army.GetComponentInChildren<Target>());
}
BENCHMARK(GetComponentInChildrenFindsTheFirst);

void FrameWith10kEmptyUpdates(benchmark::State& state) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::World world;
  world.Assets().EnableAssets();
  for (int i = 0; i < 10000; ++i) SceneObject::Create("Ticker").AddComponent<Ticker>();
  // One untimed frame first, so that first-frame work on the new components is not measured.
  world.RunFrame(1.0f / 60.0f, 0.0);
  for (auto _ : state) world.RunFrame(1.0f / 60.0f, 0.0);
  // kInvert turns components per second into seconds per component: a 500 µs frame over 10,000
  // components shows 50 ns.
  state.counters["per component"] =
      benchmark::Counter(10000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWith10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
