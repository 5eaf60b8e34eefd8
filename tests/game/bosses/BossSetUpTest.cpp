/*
 * Checks how a level whose table entry names a boss is put together, on a level of two platforms,
 * P30 and the finish. BossLevel writes the level data with the boss's name filled in, and Build
 * loads it and raises the event that starts the level. One test follows a proper boss from its
 * spawn point through the platform's clear to the end of its drive. The other names a template
 * without a BossEnemy component and expects the level to fall back to an ordinary ending.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/bosses/BossEnemy.h"
#include "game/bosses/BossEnemyMove.h"
#include "game/core/SimpleEvent.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "game/level/PlatformStopTrigger.h"
#include "game/level/PlayerSpawner.h"
#include "support/TestWorld.h"
#include "tests/game/level/LevelTestData.h"

namespace {

using Brenvik::BossEnemy;
using Brenvik::LevelGenerator;
using Brenvik::Platform;
using Brenvik::Systems::Core::Events::SimpleEvent;
using level_test::LevelData;
using level_test::LevelEntry;

// A finish platform of 40 whose boss spawns 30 on, facing back, and drives to 20 then 12.
constexpr const char* kFinish = R"({"name": "Finish", "components": [
    {"type": "Platform", "_trigger": "Stop Trigger", "_timeScalingSystem": "Time", "_slowMotionDuration": 0.5,
     "_onPlatformClearDelay": 1.0, "_onTankStopped": "TankStopped", "onPlatformCleared": "PlatformCleared", "distance": 40},
    {"type": "FinishPlatform", "_spawnPoint": "Spawn", "_stopTrigger": "Stop Trigger", "_enemyWaypoints": ["Path/A", "Path/B"],
     "_levelCompleteTrigger": "Finish Line", "_onPlatformClearBossLevel": "BossPlatformCleared"}],
  "children": [
    {"name": "Stop Trigger", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "PlatformStopTrigger"}]},
    {"name": "Spawn", "transform": {"position": [0, 0, 30], "rotation": [0, 180, 0]}},
    {"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 20]}},
                                  {"name": "B", "transform": {"position": [0, 0, 12]}}]},
    {"name": "Finish Line"}]})";

// A boss without parts: its commander shows as soon as the drive (1 s) ends.
constexpr const char* kBoss = R"({"name": "Boss", "components": [
    {"type": "BossEnemy", "_onPlatformClearBoss": "BossPlatformCleared", "_onLevelComplete": "LevelComplete",
     "_enemyMove": "Vehicle", "_soldier": "Vehicle/Commander", "_timeScalingSystem": "Time"}],
  "children": [{"name": "Vehicle", "components": [
      {"type": "BossEnemyMove", "_vehicle": "Vehicle", "_duration": 1, "_ease": "Linear", "_noHits": 1}],
    "children": [{"name": "Commander", "active": false, "components": [
      {"type": "Soldier", "_missile": "NoBoss"},
      {"type": "SoldierDie", "_ragdoll": "NoBoss", "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": 1}]}]}]})";

// The name is spliced in quotes into the level entry and has to be one of the templates added
// below. "NoBoss" is a bare object that serves twice: as the boss that lacks its component, and as
// the missile and ragdoll that kBoss refers to.
testing_support::TestData BossLevel(const std::string& boss) {
  testing_support::TestData data =
      LevelData(LevelEntry(R"(["P30", "Finish"])", R"(, "hasLevelBoss": true, "boss": ")" + boss + "\""));
  data.Template("Finish", kFinish).Template("Boss", kBoss).Template("NoBoss", R"({"name": "NoBoss"})");
  return data;
}

class BossSetUp : public testing::Test {
 protected:
  // Comes first in a test, since Channel and Last look up what is loaded here and dereference it
  // unchecked.
  void Build(const std::string& boss) {
    world.Load(BossLevel(boss)).Start(0);
    Channel("WhenToHandle").Invoke();
  }
  SimpleEvent& Channel(const char* name) { return *world.Assets().Find<SimpleEvent>(name); }
  // The platforms are kept in the order of the road, so the last is the finish; the list must not
  // be empty.
  Platform& Last() { return *world.Assets().Find<LevelGenerator>("Generator")->Built().platforms.back(); }

  testing_support::TestWorld world;
};

TEST_F(BossSetUp, TheBossWaitsOnTheFinishAndDrivesInWhenItsPlatformIsCleared) {
  Build("Boss");
  engine::Transform* boss = Last().GetTransform().Find("Boss(Clone)");
  ASSERT_NE(boss, nullptr) << "under the finish platform";
  // The finish begins at 30, behind P30, and its spawn point lies 30 further on.
  EXPECT_NEAR(boss->Position().z, 60.0f, 1e-4f) << "at its spawn point";
  // The spawn point is turned by 180 degrees, so the boss's forward has to be -z, back towards the
  // tank.
  EXPECT_GT(glm::dot(boss->Forward(), engine::Vec3(0, 0, -1)), 0.99f) << "turned as the spawn point is";
  // The finish line is active in kFinish, so building the level with a boss is what switches it
  // off. The test without a boss finds it still on.
  EXPECT_FALSE(Last().GetTransform().Find("Finish Line")->Owner().ActiveSelf());
  // kFinish itself names "PlatformCleared" here; the level's set-up replaces it, with this channel
  // for a boss and with LevelComplete for none.
  EXPECT_EQ(Last().onPlatformCleared, &Channel("BossPlatformCleared")) << "its clear brings the boss";
  EXPECT_FALSE(world.Log().Contains("rror"));

  int completions = 0;
  Channel("LevelComplete").Subscribe(SimpleEvent::Handler::Function([&] { ++completions; }));
  engine::Transform& tank = world.Assets().Find<Brenvik::PlayerSpawner>("Spawner")->player->GetTransform();
  // The trigger's event is raised by hand with the tank as its argument, so the tank need not be
  // driven through the collider.
  Last()
      .GetTransform()
      .Find("Stop Trigger")
      ->Owner()
      .GetComponent<Brenvik::PlatformStopTrigger>()
      ->onTrigger.Invoke(tank);
  Channel("TankStopped").Invoke();
  // The clear is due 2.3 s after the stop, so at 2.25 s the drive has yet to begin. The next step
  // leads to 3.45 s, past its end at 3.3.
  world.StepSeconds(2.25);
  auto& vehicle = *boss->Find("Vehicle")->Owner().GetComponent<Brenvik::BossEnemyMove>();
  EXPECT_FALSE(vehicle.Arrived());
  world.StepSeconds(1.2);
  EXPECT_TRUE(vehicle.Arrived()) << "2.3 s after the stop, a drive of 1 s";
  // 30 for the start of the finish plus 12 for waypoint B.
  EXPECT_NEAR(vehicle.GetTransform().Position().z, 42.0f, 1e-3f) << "at the last of the finish's waypoints";
  EXPECT_TRUE(boss->GetComponent<BossEnemy>()->CommanderShown()) << "no parts: the commander at once";
  EXPECT_EQ(completions, 0) << "the boss, not the platform, completes the level";
}

TEST_F(BossSetUp, ABossWithoutItsComponentIsReportedAndTheLevelEndsOnItsLastPlatform) {
  Build("NoBoss");
  // The whole message is compared, so a change to its wording has to be made here as well.
  EXPECT_TRUE(world.Log().Contains(
      "Level 0 (table entry 0): its boss \"NoBoss\" has no BossEnemy component; it is built without the boss"));
  EXPECT_EQ(Last().GetTransform().Find("NoBoss(Clone)"), nullptr);
  // With no boss to end the level, clearing the last platform must do it, or the level could not
  // be completed.
  EXPECT_EQ(Last().onPlatformCleared, &Channel("LevelComplete"));
  EXPECT_TRUE(Last().GetTransform().Find("Finish Line")->Owner().ActiveSelf());
}

}  // namespace
