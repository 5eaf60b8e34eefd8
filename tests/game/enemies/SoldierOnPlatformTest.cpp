/*
 * Takes a level platform with two soldiers from waking to cleared, calling the damage code
 * directly instead of firing bullets. The fixture adds the platform to the common soldier data,
 * and its base loads and starts that world before the test makes the post under the level. From
 * there the tank's overlap with the trigger wakes the soldiers, their deaths lower the platform's
 * count, and a delayed clear follows once it is down to zero.
 */
#include <gtest/gtest.h>

#include "SoldierWorld.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/Platform.h"

namespace {

using engine::SceneObject;
using soldiers_test::SoldierData;

// A platform whose stop trigger lies where the tank stands, with a rifleman and a runner.
testing_support::TestData PlatformData() {
  // The trigger reaches from z 8 to 12 and the tank's box from 8.5 to 11.5, so a post made at the
  // origin has the tank inside it without any driving. The two child names must agree with the
  // _soldiers list.
  return SoldierData()
      .Shared("shared/level.json", R"([
          {"name": "TankStopped", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
          {"name": "Restart", "type": "SimpleEvent"},
          {"name": "Time", "type": "TimeScalingSystem", "_onRestart": "Restart", "_transitionTime": 0.5}])")
      .Template("Post", R"({"name": "Post", "components": [
          {"type": "Platform", "_trigger": "Stop Trigger", "_timeScalingSystem": "Time", "_slowMotionDuration": 0.2,
           "_onPlatformClearDelay": 0.5, "_onTankStopped": "TankStopped", "onPlatformCleared": "PlatformCleared",
           "distance": 30, "_soldiers": ["Rifleman", "Runner"]}],
        "children": [
          {"name": "Stop Trigger", "transform": {"position": [0, 1, 10]},
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "PlatformStopTrigger"}]},
          {"template": "Rifleman", "name": "Rifleman", "transform": {"position": [-1, 0, 0]}},
          {"template": "Runner", "name": "Runner", "transform": {"position": [1, 0, 0]}}]})");
}

class SoldierOnPlatform : public soldiers_test::SoldierWorld {
 protected:
  SoldierOnPlatform() : SoldierWorld(PlatformData()) {}
};

// The platform knows soldiers through what it needs of an enemy: they are counted, woken with
// their bars (the runner runs his path, the rifleman shoots), and their deaths clear it.
TEST_F(SoldierOnPlatform, ItWakesItsSoldiersCountsThemAndClearsAtTheLastDeath) {
  SceneObject& post = Make("Post", {0, 0, 0});
  auto& platform = *post.GetComponent<Brenvik::Platform>();
  SceneObject& rifleman = post.GetTransform().Find("Rifleman")->Owner();
  SceneObject& runner = post.GetTransform().Find("Runner")->Owner();
  world.StepFrames(2);
  ASSERT_TRUE(platform.IsCurrentPlatform()) << "the tank stands in the stop trigger";
  EXPECT_EQ(platform.EnemiesCount(), 2);
  // Holder starts inactive in the Trooper template, so an active one shows that waking reached
  // this soldier.
  for (SceneObject* soldier : {&rifleman, &runner}) {
    EXPECT_TRUE(soldier->GetTransform().Find("Holder")->Owner().ActiveSelf()) << soldier->Name() << "'s bar";
  }
  EXPECT_TRUE(rifleman.GetComponent<Brenvik::SoldierDie>()->IsActive()) << "the rifleman shoots at once";
  EXPECT_FALSE(runner.GetComponent<Brenvik::SoldierDie>()->IsActive()) << "the runner runs first";
  world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("TankStopped")->Invoke();

  const engine::Transform& bullet = Root("Wall").GetTransform();
  for (int hit = 0; hit < 3; ++hit) rifleman.GetComponent<Brenvik::SoldierDie>()->TakeDamage(bullet);
  world.StepFrames(1);
  EXPECT_EQ(platform.EnemiesCount(), 1);
  // Three hits kill. The fourth lands in the same frame on a runner who is already dead, and the
  // count must stay at 0 instead of dropping to -1.
  for (int hit = 0; hit < 4; ++hit) runner.GetComponent<Brenvik::SoldierDie>()->TakeDamage(bullet);
  EXPECT_EQ(platform.EnemiesCount(), 0) << "one count per death, however many bullets";
  world.StepSeconds(1.5);
  EXPECT_TRUE(platform.Cleared());
}

}  // namespace
