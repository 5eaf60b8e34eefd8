/*
 * Runs the shipped assets, not test data, to check that the helicopter, the boss and a boss level
 * work as delivered. The first test lets the sandbox scene play by itself and looks at it twice,
 * once while the ropes are out and once after the fight. The second jumps to level 4 and inspects
 * only what was built, without playing it.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/bosses/BossEnemy.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/helicopters/HelicopterRopeDrop.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestWorld;

// The shipped helicopter and boss, as the sandbox (scene 7) plays them.
TEST(ShippedHelicopterAndBoss, TheHelicopterLowersBothRiflemenOnDrawnRopesAndTheBossFightEnds) {
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  int completions = 0;
  // Subscribed before the scene starts, so no completion can be missed.
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completions; }));
  world.Start(7);
  world.StepSeconds(9.0);
  // Finds every line renderer in the scene, so the count of two holds only while nothing else
  // there draws lines.
  const std::vector<engine::LineRenderer*> ropes = engine::FindObjectsOfType<engine::LineRenderer>();
  ASSERT_EQ(ropes.size(), 2u) << "a rope from each door";
  for (const engine::LineRenderer* rope : ropes) {
    ASSERT_EQ(rope->PositionCount(), 3);
    EXPECT_GT(rope->GetPosition(0).y, rope->GetPosition(1).y) << "from the door down to the soldier";
    EXPECT_GT(rope->GetPosition(1).y, rope->GetPosition(2).y) << "and on down to the ground";
    EXPECT_LT(rope->GetPosition(2).y, 0.5f);
  }
  // Brings the scene to 39 s in all, by which time the fight must be over.
  world.StepSeconds(30.0);
  EXPECT_EQ(completions, 1) << "the sandbox's gun takes the boss apart";
  EXPECT_TRUE(engine::FindObjectsOfType<engine::LineRenderer>().empty()) << "both ropes reeled in";
  EXPECT_FALSE(world.Log().Contains("rror"));
}

TEST(ShippedHelicopterAndBoss, LevelFourEndsWithTheIronBearOnTheForestFinish) {
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(0);
  world.StepFrames(2);
  // The level is chosen by setting the variable first and then raising Restart; the frame after
  // that lets the rebuild take effect before Built() is read.
  world.Assets().Find<Brenvik::Systems::Core::ReactiveVariables::IntVariable>("CurrentLevel")->SetValue(4);
  world.Assets().Find<SimpleEvent>("Restart")->Invoke();
  world.StepFrames(1);
  const auto& built = world.Assets().Find<Brenvik::LevelGenerator>("LevelGenerator")->Built();
  ASSERT_EQ(built.level, 4);
  // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
  // built.
  ASSERT_FALSE(built.platforms.empty());
  const Brenvik::Platform& finish = *built.platforms.back();
  EXPECT_EQ(finish.Owner().Name(), "ForestFinish(Clone)");
  EXPECT_NE(finish.GetTransform().Find("IronBear(Clone)"), nullptr);
  EXPECT_EQ(finish.onPlatformCleared, world.Assets().Find<SimpleEvent>("BossPlatformCleared"));
  EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
