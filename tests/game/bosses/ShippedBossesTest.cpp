#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/bosses/BossEnemy.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterRopeDrop.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "game/level/PlayerSpawner.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestWorld;

// The shipped helicopter and boss, as the sandbox (scene 7) plays them.
TEST(ShippedHelicopterAndBoss, TheHelicopterLowersBothRiflemenOnDrawnRopesAndTheBossFightEnds) {
  // Its own save file: the completed fight must not change what the other tests load.
  const testing_support::ScratchDataDirectory scratch{"boss-sandbox"};
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  int completions = 0;
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completions; }));
  world.Start(7);
  world.StepSeconds(9.0);
  const std::vector<engine::LineRenderer*> ropes = engine::FindObjectsOfType<engine::LineRenderer>();
  ASSERT_EQ(ropes.size(), 2u) << "a rope from each door";
  for (const engine::LineRenderer* rope : ropes) {
    ASSERT_EQ(rope->PositionCount(), 3);
    EXPECT_GT(rope->GetPosition(0).y, rope->GetPosition(1).y) << "from the door down to the soldier";
    EXPECT_GT(rope->GetPosition(1).y, rope->GetPosition(2).y) << "and on down to the ground";
    EXPECT_LT(rope->GetPosition(2).y, 0.5f);
  }
  world.StepSeconds(30.0);
  EXPECT_EQ(completions, 1) << "the sandbox's gun takes the boss apart";
  EXPECT_TRUE(engine::FindObjectsOfType<engine::LineRenderer>().empty()) << "both ropes reeled in";
  EXPECT_FALSE(world.Log().Contains("rror"));
}

// Each boss level as the shipped content plays it, the tank carried to the finish: the finish's
// soldiers (those the helicopter or the pickup brings too) are shot, the boss drives in, its parts
// and then its commander are destroyed, and the boss, not the platform, completes the level, once.
struct BossLevel {
  int level;
  const char* finish;
  const char* boss;
  int parts;
  int ropes;  // drawn by the finish's helicopter while its riflemen come down
};

void PrintTo(const BossLevel& level, std::ostream* out) { *out << "level " << level.level << ", " << level.boss; }

class ShippedBossLevel : public testing::TestWithParam<BossLevel> {};

TEST_P(ShippedBossLevel, EndsWithTheBossFoughtOnItsChaptersFinish) {
  const BossLevel& expected = GetParam();
  // Its own save file: the boss level won must not become the level the other tests load.
  const testing_support::ScratchDataDirectory scratch{"boss-level-" + std::to_string(expected.level)};
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Assets().Find<IntVariable>("PlayerHealth")->SetValue(100000);
  world.Start(0);
  world.StepFrames(2);
  world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(expected.level);
  world.Assets().Find<SimpleEvent>("Restart")->Invoke();
  world.StepFrames(1);
  const auto& built = world.Assets().Find<Brenvik::LevelGenerator>("LevelGenerator")->Built();
  ASSERT_EQ(built.level, expected.level);
  Brenvik::Platform& finish = *built.platforms.back();
  ASSERT_EQ(finish.Owner().Name(), std::string(expected.finish) + "(Clone)");
  engine::Transform* bossObject = finish.GetTransform().Find(std::string(expected.boss) + "(Clone)");
  ASSERT_NE(bossObject, nullptr);
  auto& boss = *bossObject->Owner().GetComponent<Brenvik::BossEnemy>();
  EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u);
  int bossClears = 0;
  int completions = 0;
  world.Assets().Find<SimpleEvent>("BossPlatformCleared")->Subscribe(SimpleEvent::Handler::Function([&] {
    ++bossClears;
  }));
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completions; }));

  engine::Transform& tank = world.Assets().Find<Brenvik::PlayerSpawner>("PlayerSpawner")->player->GetTransform();
  const float zone = finish.GetTransform().Find("Stop Zone")->Position().z;
  tank.SetPosition({0.0f, 0.0f, zone - 10.0f});
  world.StepFrames(2);
  tank.SetPosition({0.0f, 0.0f, zone});
  world.StepFrames(3);
  ASSERT_TRUE(finish.IsCurrentPlatform());
  world.StepSeconds(8.0);  // a helicopter's flight (6 s), its ropes out, the riflemen stepping out; a pickup's drive
  EXPECT_EQ(engine::FindObjectsOfType<engine::LineRenderer>().size(), static_cast<std::size_t>(expected.ropes));
  for (Brenvik::SoldierDie* soldier :
       finish.GetTransform().Find("Enemies")->Owner().GetComponentsInChildren<Brenvik::SoldierDie>()) {
    soldier->Die(soldier->GetTransform().Position());
  }
  world.StepSeconds(5.0);  // the last kill's slow motion, the clear's 2.3 s
  EXPECT_EQ(bossClears, 1);
  EXPECT_EQ(completions, 0);
  world.StepSeconds(7.0);  // the drive (up to 6 s)
  ASSERT_EQ(boss.PartsLeft(), expected.parts);
  for (const engine::Ref<Brenvik::BossEnemyPart>& part : boss.GetEnemyParts()) part->ExplodeImmediate(0.0f);
  world.StepSeconds(2.0);  // the door, the commander's rise
  ASSERT_TRUE(boss.CommanderShown());
  auto* commander = bossObject->Find("Vehicle/Tower/Commander")->Owner().GetComponent<Brenvik::SoldierDie>();
  ASSERT_TRUE(commander->IsActive()) << "risen and shooting";
  commander->Die(commander->GetTransform().Position());
  world.StepSeconds(6.0);  // 1 s of game time, most of it in the defeat's slow motion
  EXPECT_EQ(completions, 1);
  world.StepSeconds(3.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryFifthLevel, ShippedBossLevel,
                         testing::Values(BossLevel{4, "DesertFinish", "SandScorpion", 3, 0},
                                         BossLevel{9, "DesertFinish", "StormFortress", 4, 0},
                                         BossLevel{14, "ForestFinish", "IronBear", 3, 2},
                                         BossLevel{19, "ForestFinish", "TimberWolf", 3, 2},
                                         BossLevel{24, "WinterFinish", "FrostMammoth", 3, 0},
                                         BossLevel{29, "WinterFinish", "GlacierCitadel", 5, 0}),
                         [](const testing::TestParamInfo<BossLevel>& level) {
                           return "Level" + std::to_string(level.param.level) + level.param.boss;
                         });

}  // namespace
