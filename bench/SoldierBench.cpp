// The game's soldiers at work, headless, as the data has them: 200 of them woken and aiming at a
// dummy tank (turned to it, health bars up and facing the camera, animators playing) without
// firing, 50 of them firing at it, and both together (bursts, rockets, grenades and bottles in flight, hits on
// the tank). One iteration is one frame; times are the main thread's CPU time.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ShippedBattlefield.h"
#include "bench/ThreadClock.h"
#include "engine/anim/Animator.h"
#include "engine/app/World.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames run before timing: the first attacks come half a second after the start.
constexpr int kWarmUpFrames = 90;
constexpr int kTimedFrames = 600;

// A ground, a camera behind a dummy tank, and soldiers of every kind in turn on a grid ahead of
// it, 1.5 units apart, ten across, from 12 units out.
class Battlefield {
 public:
  explicit Battlefield(int soldiers) {
    bench_support::LoadShippedGame(world_);
    bench_support::MakeGround({0, 0, 20}, {80, 1, 80});
    tank_ = &bench_support::MakeDummyTankAndCamera(world_);
    for (engine::SceneObject* soldier : bench_support::PlaceSoldiers(world_, soldiers, 10)) {
      soldiers_.push_back(soldier->GetComponent<Brenvik::Soldier>());
    }
    Frame();
  }

  // Soldiers [from, to) woken as a platform wakes them, but only turned to the tank and aiming.
  void Aim(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      Brenvik::Soldier* soldier = soldiers_[i];
      soldier->GetComponent<Brenvik::SoldierDie>()->ActivateHealthBar();
      soldier->LookAt(tank_);
      soldier->GetComponent<engine::Animator>()->Play("Aim");
    }
  }

  void Fire(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      Brenvik::Soldier* soldier = soldiers_[i];
      soldier->GetComponent<Brenvik::SoldierDie>()->ActivateHealthBar();
      soldier->StartShooting(tank_);
    }
  }

  double Frame() {
    const double start = bench_support::ThreadSeconds();
    time_ += kFrame;
    world_.RunFrame(kFrame, time_);
    return bench_support::ThreadSeconds() - start;
  }

 private:
  engine::World world_;
  engine::Transform* tank_ = nullptr;
  std::vector<Brenvik::Soldier*> soldiers_;
  double time_ = 0.0;
};

void Run(benchmark::State& state, Battlefield& field) {
  for (int i = 0; i < kWarmUpFrames; ++i) field.Frame();
  for (auto _ : state) state.SetIterationTime(field.Frame());
}

void TwoHundredSoldiersAiming(benchmark::State& state) {
  Battlefield field(200);
  field.Aim(0, 200);
  Run(state, field);
}
BENCHMARK(TwoHundredSoldiersAiming)->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

void FiftySoldiersFiring(benchmark::State& state) {
  Battlefield field(50);
  field.Fire(0, 50);
  Run(state, field);
}
BENCHMARK(FiftySoldiersFiring)->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

// Both at once: a crowded platform.
void TwoHundredSoldiersAimingFiftyFiring(benchmark::State& state) {
  Battlefield field(250);
  field.Aim(0, 200);
  field.Fire(200, 250);
  Run(state, field);
}
BENCHMARK(TwoHundredSoldiersAimingFiftyFiring)
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
