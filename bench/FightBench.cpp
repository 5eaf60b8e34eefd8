// The game's fights frame by frame, headless, built from the shipped templates and woken the way a
// platform wakes what it holds (vehicles first, then every soldier's health bar and attack).
//
// A typical platform: fifteen soldiers of the four kinds, five fuel barrels among them and an
// enemy tank standing where its drive ended, its commander in the hatch, all attacking a dummy
// tank, while the player's gun (the medium tank's tracer every 0.1 s) rakes the ground before them.
// A stress scene: two hundred soldiers attacking, five attack helicopters flying in, firing their
// rockets and lowering their riflemen, and a chain of fifty fuel barrels set off one second in.
//
// One iteration is one frame of the ten seconds after the wake-up; times are the main thread's
// CPU time. The slowest frame is reported beside the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/ShippedBattlefield.h"
#include "bench/ThreadClock.h"
#include "engine/app/World.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/level/IPlatformEnemy.h"
#include "game/level/IStartableTransform.h"
#include "game/player/PlayerBullet.h"
#include "game/vehicles/ExplosiveObject.h"
#include "game/vehicles/TankMove.h"
#include "game/vehicles/VehiclePath.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimedFrames = 600;
constexpr double kShotInterval = 0.1;

class Fight {
 public:
  // The camera sits where it frames every soldier.
  Fight(const engine::Vec3& camera, float cameraPitch) {
    bench_support::LoadShippedGame(world_);
    bench_support::MakeGround({0, 0, 20}, {120, 1, 120});
    tank_ = &bench_support::MakeDummyTankAndCamera(world_, camera, cameraPitch);
  }

  void AddSoldiers(int count, int across) {
    for (engine::SceneObject* soldier : bench_support::PlaceSoldiers(world_, count, across)) {
      enemies_.push_back(&soldier->GetTransform());
    }
  }

  void AddBarrels(int count, const engine::Vec3& first, const engine::Vec3& step) {
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& barrel =
          engine::Instantiate(Find("ExplosiveBarrel"), first + step * static_cast<float>(i), engine::kIdentityRotation);
      barrels_.push_back(barrel.GetComponent<Brenvik::ExplosiveObject>());
    }
  }

  // An enemy tank where its drive ended, facing the tank; its commander is one of the enemies.
  void AddEnemyTank(const engine::Vec3& at) {
    enemyTank_ = &engine::Instantiate(Find("EnemyTank"), at, engine::EulerRotation({0, 180, 0}));
    enemies_.push_back(enemyTank_->GetTransform().Find("Body/Commander"));
  }

  // Its flight starts behind the tank whatever its place; its riflemen join the fight down the ropes.
  void AddHelicopter() {
    helicopters_.push_back(
        &engine::Instantiate(Find("AttackHelicopter"), engine::Vec3(0, 10, -20), engine::kIdentityRotation));
  }

  void Wake() {
    if (enemyTank_ != nullptr) {
      Brenvik::VehiclePath::ActivateAll(*enemyTank_, *enemyTank_->GetComponent<Brenvik::TankMove>(), *tank_);
    }
    for (engine::SceneObject* helicopter : helicopters_) {
      for (Brenvik::IStartableTransform* startable : helicopter->GetComponents<Brenvik::IStartableTransform>()) {
        startable->Activate(*tank_);
      }
    }
    for (engine::Transform* soldier : enemies_) {
      auto* enemy = soldier->Owner().GetComponent<Brenvik::IPlatformEnemy>();
      enemy->ActivateHealthBar();
      enemy->Attack(*tank_);
    }
  }

  // The player's gun at the medium tank's rate, fanned over the ground 4 to 8 units ahead.
  void FireGun() { gunFiring_ = true; }

  // The first barrel takes its hit; the blast carries down the chain.
  void SetOffBarrels() { barrels_.front()->Explode(barrels_.front()->GetTransform().Position()); }

  double Frame() {
    const double start = bench_support::ThreadSeconds();
    if (gunFiring_) Shoot();
    time_ += kFrame;
    world_.RunFrame(kFrame, time_);
    return bench_support::ThreadSeconds() - start;
  }

  double Time() const { return time_; }

 private:
  const engine::Template& Find(const std::string& name) { return *world_.Assets().FindTemplate(name); }

  void Shoot() {
    for (; nextShot_ <= time_; nextShot_ += kShotInterval) {
      const engine::Vec3 muzzle{0, 1.1f, 1.6f};
      const engine::Vec3 aim{static_cast<float>((shots_ % 9) - 4), 0, 4.0f + static_cast<float>(shots_ % 5)};
      ++shots_;
      engine::SceneObject& bullet =
          engine::Instantiate(Find("Tracer"), muzzle, engine::LookRotation(aim - muzzle, engine::Directions::Up));
      bullet.GetComponent<Brenvik::PlayerBullet>()->Move();
    }
  }

  engine::World world_;
  engine::Transform* tank_ = nullptr;
  engine::SceneObject* enemyTank_ = nullptr;
  std::vector<engine::Transform*> enemies_;
  std::vector<Brenvik::ExplosiveObject*> barrels_;
  std::vector<engine::SceneObject*> helicopters_;
  bool gunFiring_ = false;
  double nextShot_ = 0.0;
  int shots_ = 0;
  double time_ = 0.0;
};

void Measure(benchmark::State& state, Fight& fight, double setOffAt) {
  double slowest = 0.0;
  bool setOff = setOffAt < 0.0;
  for (auto _ : state) {
    if (!setOff && fight.Time() >= setOffAt) {
      fight.SetOffBarrels();
      setOff = true;
    }
    const double frame = fight.Frame();
    slowest = std::max(slowest, frame);
    state.SetIterationTime(frame);
  }
  state.counters["slowest ms"] = slowest * 1000.0;
}

void TypicalPlatformFight(benchmark::State& state) {
  Fight fight({0, 4, -6}, 0.0f);
  fight.AddSoldiers(15, 5);
  fight.AddBarrels(5, {-5, 0, 14}, {2.5f, 0, 0});
  fight.AddEnemyTank({5, 0, 24});
  fight.Frame();
  fight.Wake();
  fight.FireGun();
  Measure(state, fight, -1.0);
}
BENCHMARK(TypicalPlatformFight)->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

void StressScene(benchmark::State& state) {
  Fight fight({0, 10, -20}, 12.0f);
  fight.AddSoldiers(200, 10);
  fight.AddBarrels(50, {-24.5f, 0, 46}, {1.0f, 0, 0});
  for (int i = 0; i < 5; ++i) fight.AddHelicopter();
  fight.Frame();
  fight.Wake();
  Measure(state, fight, fight.Time() + 1.0);
}
BENCHMARK(StressScene)->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
