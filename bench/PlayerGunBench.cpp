// A platform fight's gun cost: 600 of the medium tank's tracers in flight at once (25 fired a
// frame, each living 0.4 s) into a platform of 30 soldiers' bodies, every bullet casting its
// look-ahead ray each frame and spending itself on the first body it meets. The soldiers stand
// whatever they take: their deaths and bodies are their own cost, not the gun's. Headless; times
// are the main thread's CPU time for the frame, bullets made and moved included.

#include <benchmark/benchmark.h>

#include "bench/ShippedBattlefield.h"
#include "bench/ThreadClock.h"
#include "engine/app/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TagsAndLayers.h"
#include "game/player/PlayerBullet.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSoldiers = 30;
constexpr int kShotsPerFrame = 25;
constexpr int kWarmUpFrames = 30;
// Ten seconds of the fight: a fixed window, so that runs compare frame for frame.
constexpr int kTimedFrames = 600;

class PlatformFight {
 public:
  PlatformFight() {
    bench_support::LoadShippedGame(world_);
    bench_support::MakeGround({0, 0, 0}, {60, 1, 80});
    bullet_ = world_.Assets().FindTemplate("Tracer");
    PlaceSoldiers();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  // Six rows of five, 2 units apart, 15 to 25 units ahead of the gun: a soldier's capsule on the
  // enemies' layer.
  void PlaceSoldiers() {
    const int enemyLayer = engine::TagsAndLayers::Instance().NameToLayer("Enemy");
    for (int i = 0; i < kSoldiers; ++i) {
      engine::SceneObject& soldier = engine::SceneObject::Create("Soldier");
      soldier.SetLayer(enemyLayer);
      soldier.GetTransform().SetPosition(
          {2.0f * static_cast<float>(i % 5) - 4.0f, 0.95f, 15.0f + 2.0f * static_cast<float>(i / 5)});
      engine::CapsuleCollider& body = soldier.AddComponent<engine::CapsuleCollider>();
      body.SetRadius(0.3f);
      body.SetHeight(1.9f);
    }
  }

  // A frame of the fight: a fan of shots across the platform, then the frame's work.
  double Frame() {
    const double start = bench_support::ThreadSeconds();
    for (int i = 0; i < kShotsPerFrame; ++i) {
      const float yaw = glm::radians(static_cast<float>((shot_++ % 41) - 20));
      engine::SceneObject& bullet =
          engine::Instantiate(*bullet_, engine::Vec3(0, 1, 0), engine::Quat(engine::Vec3(0, yaw, 0)));
      bullet.GetComponent<Brenvik::PlayerBullet>()->Move();
    }
    time_ += kFrame;
    world_.RunFrame(kFrame, time_);
    return bench_support::ThreadSeconds() - start;
  }

 private:
  engine::World world_;
  const engine::Template* bullet_ = nullptr;
  int shot_ = 0;
  double time_ = 0.0;
};

void SixHundredBulletsAgainstThirtySoldiers(benchmark::State& state) {
  PlatformFight fight;
  for (auto _ : state) {
    state.SetIterationTime(fight.Frame());
  }
}
BENCHMARK(SixHundredBulletsAgainstThirtySoldiers)
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
