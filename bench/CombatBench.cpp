// Fifty of the game's barrels bursting into debris in one frame, and the hundred frames after
// while the pieces fly, land and settle: headless, the barrels, debris, sounds and shakes as the
// data has them. Times are the main thread's CPU time (a frame's work all runs on it), so what
// else the machine does meanwhile does not count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/ShippedBattlefield.h"
#include "bench/ThreadClock.h"
#include "engine/app/World.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/vehicles/ExplosiveObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBarrels = 50;
constexpr int kFramesAfter = 100;

// Gives every barrel its hit during a frame's updates, where the game's bullets and rockets give
// theirs: after that frame's physics steps, so the debris first meets the world without them.
class Detonator final : public engine::Component {
 public:
  void Update() override {
    for (Brenvik::ExplosiveObject* barrel : std::exchange(barrels, {})) {
      barrel->Explode(barrel->GetTransform().Position());
    }
  }

  std::vector<Brenvik::ExplosiveObject*> barrels;
};
IRONCOURSE_TYPE(Detonator, engine::Component);

// A ground and a row of barrels ten across, five deep, 2.5 units apart.
class BarrelYard {
 public:
  BarrelYard() {
    bench_support::LoadShippedGame(world_);
    detonator_ = &bench_support::MakeGround({0, 0, 0}, {60, 1, 60}).AddComponent<Detonator>();
    Frame();
  }

  // Places the barrels and lets a frame pass, so they are in the physics world like any prop.
  void SetUp() {
    const engine::Template& barrel = *world_.Assets().FindTemplate("Barrel");
    for (int i = 0; i < kBarrels; ++i) {
      const engine::Vec3 at{2.5f * static_cast<float>(i % 10) - 11.25f, 0, 2.5f * static_cast<float>(i / 10)};
      barrels_.push_back(
          engine::Instantiate(barrel, at, engine::kIdentityRotation).GetComponent<Brenvik::ExplosiveObject>());
    }
    Frame();
  }

  // The frame that gives the hits, makes the debris and removes the barrels.
  double Burst() {
    detonator_->barrels = std::exchange(barrels_, {});
    return Frame();
  }

  double Frame() {
    const double start = bench_support::ThreadSeconds();
    time_ += kFrame;
    world_.RunFrame(kFrame, time_);
    return Seconds(start);
  }

  // Everything but the ground goes.
  void Clear() {
    for (engine::SceneObject* root : world_.Scenes().ActiveScene().Roots()) {
      if (root->Name() != "Ground") engine::Destroy(root);
    }
    Frame();
  }

 private:
  static double Seconds(double start) { return bench_support::ThreadSeconds() - start; }

  engine::World world_;
  Detonator* detonator_ = nullptr;
  std::vector<Brenvik::ExplosiveObject*> barrels_;
  double time_ = 0.0;
};

void FiftyBarrelsBurst(benchmark::State& state) {
  BarrelYard yard;
  for (auto _ : state) {
    yard.SetUp();
    state.SetIterationTime(yard.Burst());
    for (int i = 0; i < kFramesAfter; ++i) yard.Frame();
    yard.Clear();
  }
}
BENCHMARK(FiftyBarrelsBurst)->UseManualTime()->Unit(benchmark::kMillisecond);

// The mean of the hundred frames after a burst, and the slowest of them.
void FramesAfterFiftyBarrelsBurst(benchmark::State& state) {
  BarrelYard yard;
  double slowest = 0.0;
  for (auto _ : state) {
    yard.SetUp();
    yard.Burst();
    double total = 0.0;
    for (int i = 0; i < kFramesAfter; ++i) {
      const double frame = yard.Frame();
      total += frame;
      slowest = std::max(slowest, frame);
    }
    state.SetIterationTime(total / kFramesAfter);
    yard.Clear();
  }
  state.counters["slowest ms"] = slowest * 1000.0;
}
BENCHMARK(FramesAfterFiftyBarrelsBurst)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
